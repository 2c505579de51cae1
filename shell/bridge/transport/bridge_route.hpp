#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "bridge/bridge_answer.hpp"
#include "bridge/bridge_call.hpp"
#include "bridge/bridge_resolver.hpp"

namespace nuvro {

// Hands a call to the dispatcher, which answers it (now or later, from any thread)
// through the function, or never when the call's invoke key is wrong.
using DispatchBridgeCall = std::function<void(BridgeCall, AnswerFunction)>;

// Keeps a large answer for the web view's channel fetch by the origin of the call
// that it answers, and returns its number.
using StoreLargeAnswer = std::function<std::uint32_t(BridgeAnswer, std::string origin)>;

// What both routes of one web view need to know about it.
struct BridgeRoute {
  std::string window_label;
  std::string webview_label;
  DispatchBridgeCall dispatch;
  StoreLargeAnswer store_large_answer;
};

}  // namespace nuvro
