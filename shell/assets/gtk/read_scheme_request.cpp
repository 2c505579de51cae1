/*
 * Copies a WebKit scheme request into a SchemeRequest, checking the method, the URI and every
 * header against HTTP syntax, and fails on the first kind of fault it finds.
 */
#include "assets/gtk/read_scheme_request.hpp"

#include <string>

namespace nuvro::gtk {

namespace {

// Filled by the foreach callback; one bad header clears valid, and the collected list is then
// thrown away.
struct HeaderCollector {
  std::vector<HttpHeader> headers;
  bool valid = true;
};

void collect_header(const char* name, const char* value, gpointer data) {
  auto* collector = static_cast<HeaderCollector*>(data);
  if (!is_http_token(name) || !is_valid_header_value(value)) {
    collector->valid = false;
    return;
  }
  collector->headers.push_back({name, value});
}

}  // namespace

Result<SchemeRequest> read_scheme_request(WebKitURISchemeRequest* request) {
  SchemeRequest result;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  if (method == nullptr || !is_http_token(method)) {
    return fail("invalid request method");
  }
  result.method = method;

  const char* uri = webkit_uri_scheme_request_get_uri(request);
  // The URI is parsed relaxed and as already encoded, the same way window_origin() parses page
  // addresses.
  if (uri == nullptr ||
      !g_uri_is_valid(uri, static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_PARSE_RELAXED), nullptr)) {
    return fail("invalid request URI");
  }
  result.uri = uri;

  // A request without a header list keeps an empty list rather than failing.
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    HeaderCollector collector;
    soup_message_headers_foreach(headers, collect_header, &collector);
    if (!collector.valid) {
      return fail("invalid request header");
    }
    result.headers = std::move(collector.headers);
  }

  return result;
}

}  // namespace nuvro::gtk
