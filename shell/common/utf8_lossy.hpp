#pragma once

#include <string>
#include <string_view>

namespace nuvro {

// The bytes as UTF-8, each maximal invalid subsequence replaced by U+FFFD.
std::string to_valid_utf8(std::string_view bytes);

}  // namespace nuvro
