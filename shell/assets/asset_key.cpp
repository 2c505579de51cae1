/*
 * Builds the lookup key by reading the path one component at a time and joining the kept
 * components, each after its own "/".
 */
#include "assets/asset_key.hpp"

namespace nuvro {

std::string asset_key(std::string_view path) {
  std::string key;
  key.reserve(path.size() + 1);
  std::size_t start = 0;
  // The <= lets the piece after the last separator be read: "a//b/" yields "a", empty, "b", empty,
  // and the key "/a/b".
  while (start <= path.size()) {
    const std::size_t end = path.find_first_of("/\\", start);
    const std::size_t stop = end == std::string_view::npos ? path.size() : end;
    const std::string_view component = path.substr(start, stop - start);
    if (!component.empty() && component != ".") {
      key += '/';
      key += component;
    }
    start = stop + 1;
  }
  if (key.empty()) {
    key = "/";
  }
  return key;
}

}  // namespace nuvro
