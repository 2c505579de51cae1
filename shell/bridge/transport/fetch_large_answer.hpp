#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "bridge/bridge_answer.hpp"
#include "bridge/bridge_call.hpp"
#include "capability/channel_fetch_command.hpp"

namespace nuvro {

// Removes and returns the large answer kept under the number, if any.
using TakeLargeAnswer = std::function<std::optional<BridgeAnswer>(std::uint32_t)>;

// The channel fetch: the answer named by the call's `Nuvro-Channel-Id` header, as it
// was stored, taken out of the calling web view's queue.
BridgeAnswer fetch_large_answer(const BridgeCall& call, const TakeLargeAnswer& take);

}  // namespace nuvro
