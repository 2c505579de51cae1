#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nuvro {

// A scope as stored: allow and deny entries as JSON values whose meaning
// belongs to the plug-in that reads them.
struct Scope {
  std::vector<nlohmann::json> allow;
  std::vector<nlohmann::json> deny;

  friend bool operator==(const Scope&, const Scope&) = default;
};

using CommandScopeTable = std::map<std::uint64_t, Scope>;
// Keyed by plug-in name; the program's own commands use `app_scope_key`.
using GlobalScopeTable = std::map<std::string, Scope, std::less<>>;

inline constexpr std::string_view app_scope_key = "__app-acl__";

}  // namespace nuvro
