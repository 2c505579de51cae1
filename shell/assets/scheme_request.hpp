#pragma once

#include <string>
#include <vector>

#include "assets/http_header.hpp"

namespace nuvro {

// One request of the web view to a registered scheme, with the URI in the
// scheme form ("nuvro://localhost/..."); its body is never read.
struct SchemeRequest {
  std::string method;
  std::string uri;
  std::vector<HttpHeader> headers;
};

}  // namespace nuvro
