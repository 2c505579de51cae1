/*
 * Formats an error code as its message followed by its numeric value.
 */
#include "opener/system_error_text.hpp"

namespace nuvro {

std::string system_error_text(const std::error_code& code) {
  return code.message() + " (os error " + std::to_string(code.value()) + ")";
}

}  // namespace nuvro
