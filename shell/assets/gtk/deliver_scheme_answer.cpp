/*
 * Turns a SchemeAnswer into a WebKit scheme response. Headers are rendered through wire_headers()
 * into a libsoup header list, the body becomes a memory stream, and the response finishes the
 * request. Callers must be on the main thread; SchemeResponder arranges that.
 */
#include "assets/gtk/deliver_scheme_answer.hpp"

#include <string>
#include <utility>
#include <vector>

#include "assets/wire_headers.hpp"

namespace nuvro::gtk {

namespace {

// The body's bytes move into the stream without a copy.
GInputStream* body_stream(std::vector<std::uint8_t> body) {
  if (body.empty()) {
    return g_memory_input_stream_new();
  }
  // The vector moves to the heap, and the GBytes frees it through the callback once its last
  // reference, held by the stream, is dropped.
  auto* owned = new std::vector<std::uint8_t>(std::move(body));
  GBytes* bytes = g_bytes_new_with_free_func(
      owned->data(), owned->size(),
      [](gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }, owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);
  return stream;
}

}  // namespace

void deliver_scheme_answer(WebKitURISchemeRequest* request, SchemeAnswer answer) {
  const std::string reason(answer.reason());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  std::string content_type;
  for (const HttpHeader& header : wire_headers(answer.headers)) {
    soup_message_headers_append(headers, header.name.c_str(), header.value.c_str());
    // If several content-type headers appear, the last one wins.
    if (header.name == "content-type") {
      content_type = header.value;
    }
  }
  // The length is read before the move below empties answer.body.
  const auto length = static_cast<gint64>(answer.body.size());
  GInputStream* stream = body_stream(std::move(answer.body));
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer.status), reason.c_str());
  // WebKit takes the type it renders by from here, but shows script only the
  // header list.
  if (!content_type.empty()) {
    webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  // These drop the references this function took when it created the response and the stream.
  g_object_unref(response);
  g_object_unref(stream);
}

}  // namespace nuvro::gtk
