/*
 * Registers a scheme with a WebKit context so that each of its requests is read into a
 * SchemeRequest and passed, with a responder, to the caller's handler.
 */
#include "assets/gtk/register_scheme.hpp"

#include <utility>

#include "assets/gtk/deliver_scheme_answer.hpp"
#include "assets/gtk/read_scheme_request.hpp"

namespace nuvro::gtk {

namespace {

void route_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  const auto& handler = *static_cast<SchemeHandler*>(data);
  auto read = read_scheme_request(request);
  if (!read) {
    // The handler is never called for an unreadable request.
    deliver_scheme_answer(request, SchemeAnswer{400, {}, {}});
    return;
  }
  handler(std::move(*read), SchemeResponder(request));
}

void free_handler(gpointer data) { delete static_cast<SchemeHandler*>(data); }

}  // namespace

void register_scheme(WebKitWebContext* context, const std::string& scheme_name,
                     SchemeHandler handler) {
  // The handler is copied to the heap and freed by free_handler when WebKit releases the
  // registration.
  webkit_web_context_register_uri_scheme(context, scheme_name.c_str(), route_scheme_request,
                                         new SchemeHandler(std::move(handler)), free_handler);
}

}  // namespace nuvro::gtk
