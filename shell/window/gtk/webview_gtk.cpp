#include "window/gtk/webview_gtk.hpp"

#include "bridge/gtk/bridge_routes_gtk.hpp"
#include "common/fatal.hpp"
#include "window/gtk/find_bar_gtk.hpp"
#include "window/gtk/first_draw_gtk.hpp"
#include "window/gtk/navigation_policy_gtk.hpp"
#include "window/gtk/position_prompt_gtk.hpp"
#include "window/gtk/window_keys_gtk.hpp"

namespace nuvro {
namespace {

WebKitUserContentManager* content_manager_with(const std::vector<std::string>& scripts) {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  for (const std::string& source : scripts) {
    WebKitUserScript* script = webkit_user_script_new(
        source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
  }
  return manager;
}

WebKitSettings* settings_from(const WebviewOptions& options, bool accelerated_compositing) {
  WebKitSettings* settings = webkit_settings_new_with_settings(
      "enable-developer-extras", options.developer_tools,
      "enable-javascript", options.javascript,
      "enable-back-forward-navigation-gestures", options.swipe_navigation,
      "media-playback-requires-user-gesture", !options.autoplay_without_user_gesture,
      nullptr);
  if (options.user_agent) webkit_settings_set_user_agent(settings, options.user_agent->c_str());
  // The page paints the same without the engine's accelerated compositing, which costs
  // about a third of the start-up work and a hundred MiB where GL is software (no GPU).
  if (!accelerated_compositing)
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  return settings;
}

// New windows are never opened: returning no view makes window.open return null.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

// The page's window.close() takes the web view away; its window stays open.
void on_close(WebKitWebView* webview, gpointer data) {
  auto* hosted = static_cast<HostedWindow*>(data);
  if (hosted->webview == webview) hosted->webview = nullptr;
  if (hosted->layer->automation_view == webview) hosted->layer->automation_view = nullptr;
  gtk_widget_destroy(GTK_WIDGET(webview));
}

gboolean on_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                         gpointer) {
  return TRUE;  // suppressed
}

}  // namespace

void create_webview(HostedWindow* hosted, const WebviewOptions& options,
                    const std::vector<std::string>& page_scripts, BridgeRoute route,
                    const std::string& address, bool focus) {
  WindowLayer* layer = hosted->layer;
  WebKitUserContentManager* content = content_manager_with(page_scripts);
  WebKitSettings* settings = settings_from(options, layer->accelerated_compositing);
  WebKitWebsitePolicies* policies = webkit_website_policies_new_with_policies(
      "autoplay", options.autoplay_without_user_gesture ? WEBKIT_AUTOPLAY_ALLOW
                                                        : WEBKIT_AUTOPLAY_ALLOW_WITHOUT_SOUND,
      nullptr);
  // Under automation the view must be made as one that a session may drive.
  auto* webview = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", layer->web_context, "user-content-manager", content,
      "settings", settings, "website-policies", policies, "is-controlled-by-automation",
      layer->automation ? TRUE : FALSE, nullptr));
  g_object_unref(policies);
  g_object_unref(settings);
  g_object_unref(content);
  hosted->webview = webview;
  if (layer->automation) layer->automation_view = webview;

  g_signal_connect(webview, "create", G_CALLBACK(on_create), hosted);
  g_signal_connect(webview, "close", G_CALLBACK(on_close), hosted);
  g_signal_connect(webview, "permission-request", G_CALLBACK(on_permission_request), layer);
  if (!options.context_menu)
    g_signal_connect(webview, "context-menu", G_CALLBACK(on_context_menu), nullptr);
  if (options.window_takes_file_drops) keep_drops_from_webview(webview);
  attach_bridge_routes(webview, std::move(route));
  if (auto kept = keep_on_private_origin(webview, address); !kept)
    fatal("Failed to setup app: " + kept.error().message);

  // The view fills the window below its find bar and follows its size.
  answer_window_keys(hosted, place_webview_with_find_bar(hosted->window, webview));
  if (!layer->accelerated_compositing) draw_after_first_load(webview);
  webkit_web_view_load_uri(webview, address.c_str());
  gtk_widget_show(GTK_WIDGET(webview));
  if (focus) gtk_widget_grab_focus(GTK_WIDGET(webview));
}

}  // namespace nuvro
