#pragma once

#include <string>
#include <string_view>

namespace nuvro {

// Decodes every "%XX" escape; a "%" without two hexadecimal digits stays as it is.
std::string percent_decode(std::string_view text);

// Replaces each byte sequence that is not UTF-8 with U+FFFD.
std::string to_valid_utf8(std::string_view bytes);

}  // namespace nuvro
