#pragma once

#include <webkit2/webkit2.h>

#include "assets/scheme_request.hpp"
#include "common/result.hpp"

namespace nuvro::gtk {

// The web view's request as a plain value: method, headers in order and the
// URI. The body is left unread: no answer of these schemes depends on it, and
// reading it would hold the request up. Fails on anything that is not valid HTTP.
Result<SchemeRequest> read_scheme_request(WebKitURISchemeRequest* request);

}  // namespace nuvro::gtk
