#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "assets/gtk/scheme_responder.hpp"
#include "assets/scheme_request.hpp"

namespace nuvro::gtk {

// Gets every request of the scheme on the main thread and must hand exactly
// one answer to the responder, at once or later, from any thread.
using SchemeHandler = std::function<void(SchemeRequest, SchemeResponder)>;

// Routes the web context's requests for the scheme to the handler. A request
// that cannot be read as HTTP is answered 400 at once.
void register_scheme(WebKitWebContext* context, const std::string& scheme_name,
                     SchemeHandler handler);

}  // namespace nuvro::gtk
