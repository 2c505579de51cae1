#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nuvro {

// A decimal unsigned 32-bit number, optionally led by "+"; nothing else around it.
std::optional<std::uint32_t> parse_decimal_u32(std::string_view text);

}  // namespace nuvro
