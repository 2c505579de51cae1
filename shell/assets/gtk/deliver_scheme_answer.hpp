#pragma once

#include <webkit2/webkit2.h>

#include "assets/scheme_answer.hpp"

namespace nuvro::gtk {

// Sets the answer on the web view's request. Main thread only.
void deliver_scheme_answer(WebKitURISchemeRequest* request, SchemeAnswer answer);

}  // namespace nuvro::gtk
