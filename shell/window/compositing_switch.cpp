/*
 * A null value reads as off, and the comparison is case-sensitive, so "TRUE" is off.
 */
#include "window/compositing_switch.hpp"

#include <string_view>

namespace nuvro {

bool compositing_switch_on(const char* value) {
  return value != nullptr && std::string_view(value) == "true";
}

}  // namespace nuvro
