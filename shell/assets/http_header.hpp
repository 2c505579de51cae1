#pragma once

#include <string>
#include <string_view>

namespace nuvro {

struct HttpHeader {
  std::string name;
  std::string value;

  friend bool operator==(const HttpHeader&, const HttpHeader&) = default;
};

// Methods and header names are HTTP tokens.
bool is_http_token(std::string_view text);

// A field value may hold visible ASCII, blanks, tabs and bytes from 0x80 up,
// but no other control byte.
bool is_valid_header_value(std::string_view value);

// Only printable ASCII and tabs survive the trip to the web view.
bool is_printable_header_value(std::string_view value);

}  // namespace nuvro
