#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "capability/execution_context.hpp"
#include "capability/glob_pattern.hpp"

namespace nuvro {

// One grant of one plug-in command key.
struct AllowedCommand {
  ExecutionContext context = ExecutionContext::local();
  std::vector<GlobPattern> windows;
  std::vector<GlobPattern> webviews;
  std::optional<std::uint64_t> scope_id;

  friend bool operator==(const AllowedCommand&, const AllowedCommand&) = default;
};

// Plug-in command key ("plugin:opener|open_url") to its grants, in byte order of
// the key; searched with the whole command text of a call.
using CommandTable = std::map<std::string, std::vector<AllowedCommand>, std::less<>>;

}  // namespace nuvro
