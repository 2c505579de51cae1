#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nuvro {

// A decimal unsigned 32-bit number as bridge headers carry it: digits only, after an
// optional "+". None for anything else, an empty text and overflow included.
std::optional<std::uint32_t> parse_decimal_u32(std::string_view text);

}  // namespace nuvro
