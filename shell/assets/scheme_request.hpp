#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/http_header.hpp"

namespace nuvro {

// One request of the web view to a registered scheme, with the URI in the
// scheme form ("nuvro://localhost/...").
struct SchemeRequest {
  std::string method;
  std::string uri;
  std::vector<HttpHeader> headers;
  std::vector<std::uint8_t> body;
};

}  // namespace nuvro
