#pragma once

#include <span>
#include <vector>

#include "assets/http_header.hpp"

namespace nuvro {

// The headers as the web view gets them: names in lower case, and any header
// whose value is not printable ASCII left out.
std::vector<HttpHeader> wire_headers(std::span<const HttpHeader> headers);

}  // namespace nuvro
