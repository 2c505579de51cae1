#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace nuvro {

// The web view's answer to one `ipc` scheme request.
struct BridgeHttpAnswer {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

// Hands the answer to the web view; called exactly once per request that gets one.
using BridgeHttpResponder = std::function<void(BridgeHttpAnswer)>;

}  // namespace nuvro
