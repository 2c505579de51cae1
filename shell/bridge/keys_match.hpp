#pragma once

#include <string_view>

namespace nuvro {

// Whether a call's invoke key equals the run's key. Keys of equal length are compared
// in full, so the time taken tells nothing about where they differ.
bool keys_match(std::string_view expected, std::string_view received);

}  // namespace nuvro
