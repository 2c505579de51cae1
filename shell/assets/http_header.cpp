/*
 * Byte-by-byte checks of HTTP header text. A token must be non-empty and use only ASCII letters,
 * digits and the listed symbols. Both value checks accept an empty value, and the printable check
 * also refuses every byte from 0x7F up.
 */
#include "assets/http_header.hpp"

#include <algorithm>

namespace nuvro {

bool is_http_token(std::string_view text) {
  constexpr std::string_view kTokenSymbols = "!#$%&'*+-.^_`|~";
  return !text.empty() && std::ranges::all_of(text, [&](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           kTokenSymbols.find(c) != std::string_view::npos;
  });
}

bool is_valid_header_value(std::string_view value) {
  return std::ranges::all_of(value, [](char c) {
    // The cast to unsigned char makes bytes from 0x80 compare above 0x20 instead of as negative
    // chars.
    const auto byte = static_cast<unsigned char>(c);
    return byte == '\t' || (byte >= 0x20 && byte != 0x7F);
  });
}

bool is_printable_header_value(std::string_view value) {
  return std::ranges::all_of(value, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == '\t' || (byte >= 0x20 && byte <= 0x7E);
  });
}

}  // namespace nuvro
