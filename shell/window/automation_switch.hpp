#pragma once

#include <string_view>

namespace nuvro {

// The environment variable that opens the web context to automation (WebDriver).
inline constexpr const char* automation_switch_name = "NUVRO_AUTOMATION";

// Only the exact value "true" turns it on.
bool automation_switch_on(const char* value);

}  // namespace nuvro
