/*
 * Stores a glob pattern and notes once whether it holds `*`, `?`, `[` or a backslash. Without any
 * of these, matching is plain equality.
 */
#include "capability/glob_pattern.hpp"

#include <utility>

#include "capability/glob_match.hpp"

namespace nuvro {

GlobPattern::GlobPattern(std::string pattern)
    : pattern_(std::move(pattern)), literal_(pattern_.find_first_of("*?[\\") == std::string::npos) {}

bool GlobPattern::matches(std::string_view text) const {
  return literal_ ? text == pattern_ : glob_match(pattern_, text);
}

}  // namespace nuvro
