#include "capability/glob_match.hpp"

#include <fnmatch.h>

#include <string>

namespace nuvro {

bool glob_match(std::string_view pattern, std::string_view text) {
  // fnmatch reads C strings: an embedded NUL would cut the text short and let
  // "main\0x" pass as "main".
  if (pattern.find('\0') != std::string_view::npos || text.find('\0') != std::string_view::npos) {
    return false;
  }
  // Default flags: no FNM_PATHNAME (so `*` crosses `/`), no FNM_PERIOD (a leading
  // dot needs no literal match), no FNM_CASEFOLD.
  return ::fnmatch(std::string(pattern).c_str(), std::string(text).c_str(), 0) == 0;
}

}  // namespace nuvro
