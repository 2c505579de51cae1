/*
 * Copies each header whose value passes the printable check, keeping their order, with every name
 * lowered to ASCII lower case.
 */
#include "assets/wire_headers.hpp"

#include <algorithm>
#include <utility>

namespace nuvro {

namespace {

// Only A to Z change; every other byte, including non-ASCII ones, passes through as it is.
char to_lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::vector<HttpHeader> wire_headers(std::span<const HttpHeader> headers) {
  std::vector<HttpHeader> wire;
  wire.reserve(headers.size());
  for (const HttpHeader& header : headers) {
    if (!is_printable_header_value(header.value)) {
      continue;
    }
    HttpHeader lowered = header;
    std::ranges::transform(lowered.name, lowered.name.begin(), to_lower_ascii);
    wire.push_back(std::move(lowered));
  }
  return wire;
}

}  // namespace nuvro
