#pragma once

#include <string>
#include <string_view>

namespace nuvro {

inline constexpr std::string_view kAssetSchemeName = "nuvro";
inline constexpr std::string_view kLoopbackDomain = "localhost";

// The path that an asset request asks for: without query and fragment, only
// on the private origin's host, without one trailing "/", percent-decoded
// as UTF-8 and without its leading "/"; the bare origin asks for
// "index.html".
std::string requested_asset_path(std::string_view uri);

}  // namespace nuvro
