#pragma once

#include <webkit2/webkit2.h>

#include "assets/scheme_request.hpp"
#include "common/result.hpp"

namespace nuvro::gtk {

// The web view's request as a plain value: method, headers in order, the
// whole body and the URI. Fails on anything that is not valid HTTP.
Result<SchemeRequest> read_scheme_request(WebKitURISchemeRequest* request);

}  // namespace nuvro::gtk
