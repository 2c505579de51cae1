#pragma once

#include <string>

namespace nuvro {

// The origin the embedded page is served from, as the web view backend serves
// it: `nuvro://localhost` with WebKitGTK, `http://nuvro.localhost` where the
// asset scheme is served over http (there https is its twin).
struct PrivateOrigin {
  std::string scheme;  // lower case
  std::string host;    // lower case, a domain name
};

}  // namespace nuvro
