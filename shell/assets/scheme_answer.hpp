#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "assets/http_header.hpp"
#include "assets/reason_phrase.hpp"

namespace nuvro {

// The answer to one scheme request; headers keep their order.
struct SchemeAnswer {
  int status = 200;
  std::vector<HttpHeader> headers;
  std::vector<std::uint8_t> body;

  std::string_view reason() const { return reason_phrase(status); }
};

}  // namespace nuvro
