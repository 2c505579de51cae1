#include "window/automation_switch.hpp"

namespace nuvro {

// An unset variable (null) is off, as are "TRUE", "1" and any other text.
bool automation_switch_on(const char* value) {
  return value != nullptr && std::string_view(value) == "true";
}

}  // namespace nuvro
