/*
 * Looks up headers by name without regard to case, over either an ordered list of pairs or a map,
 * through one shared linear scan. Also checks that a value holds only tabs and printable ASCII.
 */
#include "bridge/header_lookup.hpp"

#include <algorithm>
#include <cctype>

namespace nuvro {
namespace {

bool same_name(std::string_view a, std::string_view b) {
  // ranges::equal also compares lengths, so "Host" matches "host" but not "hosts". Bytes go
  // through unsigned char so that tolower gets a valid argument.
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

template <class Headers>
const std::string* find_in(const Headers& headers, std::string_view name) {
  // The map is scanned too, because its case-sensitive ordering cannot find "content-type" stored
  // under "Content-Type".
  for (const auto& [key, value] : headers)
    if (same_name(key, name)) return &value;
  return nullptr;
}

}  // namespace

const std::string* find_header(const std::vector<std::pair<std::string, std::string>>& headers,
                               std::string_view name) {
  return find_in(headers, name);
}

const std::string* find_header(const std::map<std::string, std::string>& headers,
                               std::string_view name) {
  return find_in(headers, name);
}

bool is_visible_ascii(std::string_view value) {
  return std::ranges::all_of(value, [](unsigned char c) { return c == '\t' || (c >= 0x20 && c < 0x7f); });
}

}  // namespace nuvro
