#pragma once

#include <string>
#include <string_view>

#include "common/result.hpp"

namespace nuvro::gtk {

// WebKitGTK serves a registered scheme under its own name, so a scheme's
// private origin is "<scheme>://localhost".
std::string private_origin(std::string_view scheme_name);

// Where the web view opens an app-relative page: "index.html" is the root of
// the asset scheme's private origin, any other page is resolved against it.
Result<std::string> app_page_address(std::string_view app_relative_page);

// The origin that asset answers name for a web view opened at that address:
// scheme, host and port of an http(s) address, "null" for a data URL, the
// private origin of any other scheme.
Result<std::string> window_origin(std::string_view page_address);

}  // namespace nuvro::gtk
