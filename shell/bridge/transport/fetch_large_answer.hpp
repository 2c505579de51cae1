#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "bridge/bridge_answer.hpp"
#include "bridge/bridge_call.hpp"

namespace nuvro {

// The bridge's own command that hands out a large answer kept for the page.
inline constexpr std::string_view fetch_channel_data_command = "plugin:__NUVRO_CHANNEL__|fetch";

// Removes and returns the large answer kept under the number, if any.
using TakeLargeAnswer = std::function<std::optional<BridgeAnswer>(std::uint32_t)>;

// The channel fetch: the answer named by the call's `Nuvro-Channel-Id` header, as it
// was stored, taken out of the calling web view's queue.
BridgeAnswer fetch_large_answer(const BridgeCall& call, const TakeLargeAnswer& take);

}  // namespace nuvro
