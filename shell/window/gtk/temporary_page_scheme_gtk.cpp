/*
 * Registers a URI scheme on a web context whose handler answers every request, whatever its path,
 * with one fixed HTML page and status 200. The response allows the window origin through an
 * Access-Control-Allow-Origin header. The origin string is copied at registration and freed by the
 * engine's destroy callback.
 */
#include "window/gtk/temporary_page_scheme_gtk.hpp"

#include <string>

namespace nuvro {
namespace {

// Lives in static storage, so the memory stream can borrow it without a free function.
constexpr std::string_view page =
    "<!doctype html>\n"
    "<html lang=\"en\">\n"
    "<head><meta charset=\"utf-8\"><title>Halvik</title></head>\n"
    "<body style=\"font-family: sans-serif; margin: 2rem\">\n"
    "<h1>Halvik</h1>\n"
    "<p>The page is on its way.</p>\n"
    "</body>\n"
    "</html>\n";

// data is the origin string that was copied at registration.
void serve_page(WebKitURISchemeRequest* request, gpointer data) {
  const auto* origin = static_cast<const std::string*>(data);
  GInputStream* body = g_memory_input_stream_new_from_data(page.data(),
                                                           static_cast<gssize>(page.size()), nullptr);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(body, static_cast<gint64>(page.size()));
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  // The engine decides how to show the answer from this type, not from the header.
  webkit_uri_scheme_response_set_content_type(response, "text/html");
  // The same type is also given as a header, next to the CORS header that names the window origin.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", origin->c_str());
  soup_message_headers_append(headers, "Content-Type", "text/html");
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  // This function's references are released once the request is finished.
  g_object_unref(response);
  g_object_unref(body);
}

}  // namespace

void register_temporary_page_scheme(WebKitWebContext* context, std::string_view scheme,
                                    std::string_view window_origin) {
  // The origin copy lives as long as the registration; the destroy callback deletes it.
  webkit_web_context_register_uri_scheme(
      context, std::string(scheme).c_str(), serve_page, new std::string(window_origin),
      +[](gpointer data) { delete static_cast<std::string*>(data); });
}

}  // namespace nuvro
