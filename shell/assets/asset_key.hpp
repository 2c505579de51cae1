#pragma once

#include <string>
#include <string_view>

namespace nuvro {

// The normalised form of a path under which the asset map is searched:
// "/" and "\" both separate components, empty and "." components vanish,
// ".." stays as it is. Always begins with "/".
std::string asset_key(std::string_view path);

}  // namespace nuvro
