#pragma once

#include <string>
#include <string_view>

#include "capability/private_origin.hpp"

namespace nuvro {

// Whether the main view may show the document at `address`: only documents of the
// private origin (its scheme and host, no port of their own), whatever their path,
// query or fragment.
bool stays_on_private_origin(std::string_view address, const PrivateOrigin& origin);

// The one diagnostic line for a navigation of the main view that was not performed.
// Control characters of the address are written escaped, so the line stays one line.
std::string refused_navigation_line(std::string_view address, std::string_view private_origin);

}  // namespace nuvro
