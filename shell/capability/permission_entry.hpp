#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace nuvro {

// One named permission of a plug-in's vocabulary.
struct PermissionEntry {
  std::string identifier;
  std::vector<std::string> allowed_commands;
  std::vector<std::string> denied_commands;
  // Scope lists, each absent or a list of plug-in-defined JSON values.
  std::optional<std::vector<nlohmann::json>> scope_allow;
  std::optional<std::vector<nlohmann::json>> scope_deny;
};

}  // namespace nuvro
