#pragma once

#include <string>
#include <vector>

#include "capability/execution_context.hpp"
#include "capability/glob_pattern.hpp"

namespace nuvro {

// A grant of permissions to some pages of some windows, before expansion.
struct CapabilityGrant {
  ExecutionContext context = ExecutionContext::local();
  std::vector<GlobPattern> windows;
  std::vector<GlobPattern> webviews;
  // Qualified identifiers: a manifest key, a colon, a permission or group.
  std::vector<std::string> permissions;
};

}  // namespace nuvro
