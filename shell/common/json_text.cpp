/*
 * Turns JSON into compact text, keeping non-ASCII characters as UTF-8 and replacing invalid bytes.
 */
#include "common/json_text.hpp"

#include <nlohmann/json.hpp>

namespace nuvro {

std::string json_text(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace nuvro
