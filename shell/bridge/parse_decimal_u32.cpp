#include "bridge/parse_decimal_u32.hpp"

#include <charconv>

namespace nuvro {

std::optional<std::uint32_t> parse_decimal_u32(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  // from_chars would accept a second sign; digits only from here.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace nuvro
