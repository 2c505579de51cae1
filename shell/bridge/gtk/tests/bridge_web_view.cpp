#include "bridge/gtk/tests/bridge_web_view.hpp"

#include <map>
#include <optional>

#include "bridge/gtk/bridge_routes_gtk.hpp"
#include "bridge_test_pages.hpp"
#include "capability/channel_fetch_command.hpp"
#include "nuvro_opener_scripts.hpp"
#include "nuvro_page_scripts.hpp"
#include "src/bridge_script.hpp"
#include "window/platform.hpp"
#include "window/scripts/injected_page_scripts.hpp"

namespace nuvro::testing {
namespace {

// Limit for one load or call; past it the helper returns a failure instead of hanging the test.
constexpr int wait_seconds = 30;

const std::map<std::string, std::string_view>& pages() {
  static const std::map<std::string, std::string_view> by_path{
      {"/", index_html},          {"/frames.html", frames_html}, {"/frame.html", frame_html},
      {"/seen.js", seen_js},      {"/probe.js", probe_js},
  };
  return by_path;
}

// The body is copied with `g_memdup2` and freed by the stream, so the view passed in need not
// outlive the response; the open CORS header lets documents of another origin read what is served.
void answer(WebKitURISchemeRequest* request, std::string_view content_type, std::string_view body) {
  GInputStream* stream = g_memory_input_stream_new_from_data(g_memdup2(body.data(), body.size()),
                                                             static_cast<gssize>(body.size()), g_free);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", std::string(content_type).c_str());
  soup_message_headers_append(headers, "access-control-allow-origin", "*");
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_response_set_content_type(response, std::string(content_type).c_str());
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

void serve_page(WebKitURISchemeRequest* request, gpointer) {
  const auto page = pages().find(webkit_uri_scheme_request_get_path(request));
  // An unknown path still gets a normal response, whose text shows up in the page, rather than a
  // request error.
  if (page == pages().end()) {
    answer(request, "text/plain", "no such page");
    return;
  }
  answer(request, page->first.ends_with(".js") ? "text/javascript" : "text/html", page->second);
}

// Every `bench` request, whatever its path or body, finishes at once with "{}".
void serve_at_once(WebKitURISchemeRequest* request, gpointer) { answer(request, "application/json", "{}"); }

// Renders the bridge script with the invoke key first; a rendering error is returned unchanged and
// no other script is built.
Result<std::vector<std::string>> page_scripts(const std::string& invoke_key) {
  auto bridge_script = halvik::render_bridge_script({
      .script_template = bridge_template_js,
      .process_ipc_message_fn = process_ipc_message_js,
      .os_name = platform().os_name,
      .fetch_channel_data_command = channel_fetch_command,
      .invoke_key = invoke_key,
  });
  if (!bridge_script) return std::unexpected(bridge_script.error());
  const std::string path_script = path_plugin_script(platform().path_separator, platform().path_delimiter);
  return injected_page_scripts({
      .bridge_script = *bridge_script,
      .window_label = "main",
      .webview_label = "main",
      .private_origin = platform().private_origin,
      .asset_scheme = platform().asset_scheme,
      .plugin_scripts = {open_links_js, path_script, event_plugin_js, drag_region_js},
  });
}

}  // namespace

// For example, seconds = 30 gives a deadline 30,000,000 µs ahead. The 20 ms timer wakes the
// blocking iteration so the deadline is checked even when no other event comes; the final `done()`
// call counts a condition met during the last iteration.
bool iterate_until(const std::function<bool()>& done, int seconds) {
  const gint64 deadline = g_get_monotonic_time() + gint64{seconds} * G_USEC_PER_SEC;
  // Wakes the loop now and then, so the deadline is seen when nothing else happens.
  const guint wake = g_timeout_add(20, [](gpointer) { return gboolean{G_SOURCE_CONTINUE}; }, nullptr);
  while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
  g_source_remove(wake);
  return done();
}

Result<std::unique_ptr<BridgeWebView>> BridgeWebView::open(const std::string& invoke_key, StandInBridge& bridge) {
  // Without a display the open fails, and the fixture's SetUp fails the test.
  if (!gtk_init_check(nullptr, nullptr)) return fail("cannot open the display");
  auto scripts = page_scripts(invoke_key);
  if (!scripts) return std::unexpected(scripts.error());

  // The constructor is private, so `make_unique` cannot reach it. If a later step fails, the
  // destructor still releases the context and skips the window, which is still null.
  std::unique_ptr<BridgeWebView> opened(new BridgeWebView);
  // Ephemeral, so nothing stored by one test's pages reaches the next.
  opened->context_ = webkit_web_context_new_ephemeral();
  if (auto prepared = prepare_bridge_context(opened->context_); !prepared)
    return std::unexpected(prepared.error());
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(opened->context_);
  // Only `bench` is also CORS-enabled, so pages of the other schemes can fetch from it.
  for (const char* scheme : {"nuvro", "other", "bench"}) webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "bench");
  webkit_web_context_register_uri_scheme(opened->context_, "nuvro", serve_page, nullptr, nullptr);
  webkit_web_context_register_uri_scheme(opened->context_, "other", serve_page, nullptr, nullptr);
  webkit_web_context_register_uri_scheme(opened->context_, "bench", serve_at_once, nullptr, nullptr);

  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  // Injected at document start into all frames, each script runs before the page's own scripts,
  // including in frames of another origin.
  for (const std::string& script : *scripts) {
    WebKitUserScript* user_script =
        webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, user_script);
    webkit_user_script_unref(user_script);
  }
  opened->view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", opened->context_,
                                               "user-content-manager", manager, nullptr));
  // The view holds the manager now; only this function's own reference is dropped.
  g_object_unref(manager);
  attach_bridge_routes(opened->view_, bridge.route());

  opened->window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(opened->window_), 400, 300);
  gtk_container_add(GTK_CONTAINER(opened->window_), GTK_WIDGET(opened->view_));
  gtk_widget_show_all(opened->window_);
  return opened;
}

// Destroying the window destroys the view it contains; the context is released after it.
BridgeWebView::~BridgeWebView() {
  if (window_ != nullptr) gtk_widget_destroy(window_);
  if (context_ != nullptr) g_object_unref(context_);
}

Result<void> BridgeWebView::load(const std::string& uri) {
  bool finished = false;
  // The handler writes to a local flag; that is sound only because it is disconnected before this
  // function returns, even after a timeout.
  const gulong handler = g_signal_connect(view_, "load-changed",
                                          G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                                            if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(data) = true;
                                          }),
                                          &finished);
  webkit_web_view_load_uri(view_, uri.c_str());
  const bool loaded = iterate_until([&] { return finished; }, wait_seconds);
  g_signal_handler_disconnect(view_, handler);
  if (!loaded) return fail("the page did not load: " + uri);
  return {};
}

// The body runs as an async function, so `return await` works, and its settled value is converted
// to JSON.
Result<nlohmann::json> BridgeWebView::call(const std::string& body) {
  struct Outcome {
    bool done = false;
    std::optional<std::string> json;
    std::string error;
  };
  // Shared with the callback, which may come after a timed-out wait has returned.
  auto outcome = std::make_shared<Outcome>();
  webkit_web_view_call_async_javascript_function(
      view_, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* view, GAsyncResult* result, gpointer data) {
        // Takes ownership of the heap-allocated shared pointer and deletes it on return, so the
        // Outcome lives until this callback even if the wait gave up earlier.
        const std::unique_ptr<std::shared_ptr<Outcome>> out(static_cast<std::shared_ptr<Outcome>*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
        if (value == nullptr) {
          (*out)->error = error->message;
          g_error_free(error);
        } else {
          char* json = jsc_value_to_json(value, 0);
          (*out)->json = json != nullptr ? json : "null";
          g_free(json);
          g_object_unref(value);
        }
        (*out)->done = true;
      },
      new std::shared_ptr<Outcome>(outcome));
  if (!iterate_until([&] { return outcome->done; }, wait_seconds)) return fail("no result in time: " + body);
  if (!outcome->json) return fail(outcome->error);
  return nlohmann::json::parse(*outcome->json);
}

}  // namespace nuvro::testing
