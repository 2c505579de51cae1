#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "common/result.hpp"

namespace nuvro {

using RequestBodyRead = std::function<void(Result<std::string>)>;

// Reads the whole body of a scheme request without blocking the main thread: the
// engine's body stream is read asynchronously in large pieces, and `done` runs once,
// on the main thread, with the body (empty when the request has none) or a failure;
// before this returns when the body was whole already.
// The request stays referenced until then. Call on the main thread.
void read_request_body(WebKitURISchemeRequest* request, RequestBodyRead done);

}  // namespace nuvro
