#pragma once

#include <string>
#include <utility>
#include <vector>

namespace nuvro {

// A request that the web view made to the bridge's `ipc` scheme.
struct BridgeHttpRequest {
  std::string method;
  std::string uri;
  // In the web view's order; a name may occur more than once.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

}  // namespace nuvro
