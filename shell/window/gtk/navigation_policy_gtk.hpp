#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "common/result.hpp"

namespace nuvro {

// Keeps the main view's main frame on the private origin: a navigation elsewhere is
// not performed, the page stays as it was, and one line naming the address goes to
// standard error. Frames inside the page navigate freely. `page_address` is opened
// again if the engine shows a document of no origin (about:blank) without asking. The
// origin is the platform's; fails when it is not a URL with a host name.
Result<void> keep_on_private_origin(WebKitWebView* webview, std::string page_address);

}  // namespace nuvro
