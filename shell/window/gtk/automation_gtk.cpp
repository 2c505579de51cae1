/*
 * Lets automation sessions drive the layer's web context. allow_automation turns automation on and
 * listens for new sessions. Each session is told the program's name and version and, through
 * create-web-view, receives the layer's automation view.
 */
#include "window/gtk/automation_gtk.hpp"

#include <utility>

namespace nuvro {
namespace {

// Hands over the layer's automation_view and clears it, so any later request, from this session or
// another, gets null.
WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer data) {
  auto* layer = static_cast<WindowLayer*>(data);
  // The program has one web view; a session may have it once, and no other.
  return std::exchange(layer->automation_view, nullptr);
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  auto* layer = static_cast<WindowLayer*>(data);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, layer->context.identity.product_name.c_str());
  const SemVer& version = layer->context.package.version;
  // The version parts are widened to guint64, the type the info setter takes.
  webkit_application_info_set_version(info, static_cast<guint64>(version.major),
                                      static_cast<guint64>(version.minor),
                                      static_cast<guint64>(version.patch));
  webkit_automation_session_set_application_info(session, info);
  // Our reference to the info is dropped once the session has been given it.
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), layer);
}

}  // namespace

void allow_automation(WindowLayer* layer) {
  webkit_web_context_set_automation_allowed(layer->web_context, TRUE);
  g_signal_connect(layer->web_context, "automation-started", G_CALLBACK(on_automation_started),
                   layer);
}

}  // namespace nuvro
