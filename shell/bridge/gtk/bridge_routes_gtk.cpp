/*
 * Connects the engine to the bridge over two routes. The ipc scheme handler reads a request's
 * headers at once and waits for its body. It then hands the request to serve_bridge_scheme and
 * finishes it on the main thread with the answer's status, headers and body. The user-message
 * handler passes the extension's URL, origin and text to accept_bridge_message and replies with
 * the script it yields. Both routes find the view's BridgeRoute, which attach_bridge_routes stores
 * on the view under route_key.
 */
#include "bridge/gtk/bridge_routes_gtk.hpp"

#include <libsoup/soup.h>

#include <cstring>

#include "bridge/gtk/bridge_extension_names.hpp"
#include "bridge/gtk/main_thread_gtk.hpp"
#include "bridge/gtk/read_request_body_gtk.hpp"
#include "bridge/gtk/web_extension_directory_gtk.hpp"
#include "bridge/transport/accept_bridge_message.hpp"
#include "bridge/transport/serve_bridge_scheme.hpp"

namespace nuvro {
namespace {

constexpr const char* bridge_scheme = "ipc";
constexpr const char* route_key = "nuvro-bridge-route";

// Yields null for a null view as well as for a view that attach_bridge_routes never reached.
const BridgeRoute* route_of(WebKitWebView* view) {
  if (view == nullptr) return nullptr;
  return static_cast<const BridgeRoute*>(g_object_get_data(G_OBJECT(view), route_key));
}

// Everything but the body, which arrives later.
BridgeHttpRequest read_request(WebKitURISchemeRequest* request) {
  BridgeHttpRequest read;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  read.method = method != nullptr ? method : "GET";
  read.uri = webkit_uri_scheme_request_get_uri(request);
  // Headers are copied in the order libsoup yields them; a request without a header set keeps an
  // empty list.
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    soup_message_headers_foreach(
        headers,
        [](const char* name, const char* value, gpointer data) {
          static_cast<BridgeHttpRequest*>(data)->headers.emplace_back(name, value);
        },
        &read);
  }
  return read;
}

void finish(WebKitURISchemeRequest* request, BridgeHttpAnswer answer) {
  // The body moves into the stream without a copy.
  auto* body = new std::string(std::move(answer.body));
  GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                             [](gpointer data) { delete static_cast<std::string*>(data); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  // The reason phrase comes from libsoup's table for the numeric status, so 404 gives Not Found.
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer.status),
                                        soup_status_get_phrase(static_cast<guint>(answer.status)));
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : answer.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void serve(const std::shared_ptr<WebKitURISchemeRequest>& held, const BridgeHttpRequest& read) {
  serve_bridge_scheme(read, route_of(webkit_uri_scheme_request_get_web_view(held.get())),
                      [held](BridgeHttpAnswer answer) {
                        // The answer may arrive on another thread, so finishing is moved to the
                        // main thread, which owns the request.
                        run_on_main_thread(
                            [held, answer = std::move(answer)]() mutable { finish(held.get(), std::move(answer)); });
                      });
}

// Calls are dispatched in the order their bodies complete; the web view may be gone by then.
void on_bridge_request(WebKitURISchemeRequest* request, gpointer) {
  // The held reference keeps the request alive across the asynchronous body read and is released
  // on the main thread.
  auto held = main_thread_ref(request);
  // The headers are read now and moved into the callback, so only the body is waited for.
  read_request_body(request, [held, read = read_request(request)](Result<std::string> body) mutable {
    if (!body) {
      // Fails in the page as a request without an answer.
      GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, body.error().message.c_str());
      webkit_uri_scheme_request_finish_error(held.get(), error);
      g_error_free(error);
      return;
    }
    read.body = std::move(*body);
    serve(held, read);
  });
}

void reply_with_script(WebKitUserMessage* message, const std::string& script) {
  // g_variant_new_fixed_array copies the bytes, so the script need not outlive this call.
  GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, script.data(), script.size(), 1);
  webkit_user_message_send_reply(message, webkit_user_message_new(bridge_extension::answer_name, bytes));
}

gboolean on_user_message(WebKitWebView* view, WebKitUserMessage* message, gpointer) {
  // Returning FALSE leaves messages with other names to any other handler of the signal.
  if (std::strcmp(webkit_user_message_get_name(message), bridge_extension::message_name) != 0) return FALSE;
  const BridgeRoute* route = route_of(view);
  GVariant* parameters = webkit_user_message_get_parameters(message);
  // A malformed message, or one for a view without a route, is claimed but never answered.
  if (route == nullptr || parameters == nullptr || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sss)")))
    return TRUE;
  const char* document_url = nullptr;
  const char* document_origin = nullptr;
  const char* text = nullptr;
  // The &s forms borrow the strings from parameters rather than copying them.
  g_variant_get(parameters, "(&s&s&s)", &document_url, &document_origin, &text);
  // The message is held so that the reply can be sent after this handler returns, even from
  // another thread.
  auto held = main_thread_ref(message);
  accept_bridge_message(text, {.url = document_url, .origin = document_origin}, *route, [held](std::string script) {
    run_on_main_thread([held, script = std::move(script)] { reply_with_script(held.get(), script); });
  });
  return TRUE;
}

}  // namespace

Result<void> prepare_bridge_context(WebKitWebContext* context) {
  auto extension_directory = bridge_web_extension_directory();
  if (!extension_directory) return std::unexpected(extension_directory.error());
  webkit_web_context_set_web_extensions_directory(context, extension_directory->c_str());

  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, bridge_scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, bridge_scheme);
  webkit_web_context_register_uri_scheme(context, bridge_scheme, on_bridge_request, nullptr, nullptr);
  return {};
}

void attach_bridge_routes(WebKitWebView* view, BridgeRoute route) {
  // The view owns the heap copy: GObject deletes it when the view is finalised or when the key is
  // set again.
  g_object_set_data_full(G_OBJECT(view), route_key, new BridgeRoute(std::move(route)),
                         [](gpointer data) { delete static_cast<BridgeRoute*>(data); });
  g_signal_connect(view, "user-message-received", G_CALLBACK(on_user_message), nullptr);
}

}  // namespace nuvro
