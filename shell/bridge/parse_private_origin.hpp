#pragma once

#include <string_view>

#include "capability/private_origin.hpp"
#include "common/result.hpp"

namespace nuvro {

// The private origin from its text ("nuvro://localhost"): scheme and host, lower case.
// Fails unless the text is an absolute URL whose host is a domain name.
Result<PrivateOrigin> parse_private_origin(std::string_view text);

}  // namespace nuvro
