#pragma once

#include <string_view>

namespace nuvro {

// The bridge's own command that hands the page a large answer kept for it; the gate
// lets it through without a grant.
inline constexpr std::string_view channel_fetch_command = "plugin:__NUVRO_CHANNEL__|fetch";

}  // namespace nuvro
