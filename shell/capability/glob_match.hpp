#pragma once

#include <string_view>

namespace nuvro {

// Whole-text glob match: `*` any run (`/` and a leading dot included), `?` one
// character, `[set]` and `[!set]`, case-sensitive. The one place that calls the
// platform's matcher, so a port without `fnmatch` replaces only this.
bool glob_match(std::string_view pattern, std::string_view text);

}  // namespace nuvro
