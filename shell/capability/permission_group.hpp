#pragma once

#include <string>
#include <vector>

namespace nuvro {

// A named set of permissions or groups. A member without a colon belongs to the
// group's own manifest; `core:path:default` names the group `default` of the
// manifest `core:path` (split at the last colon).
struct PermissionGroup {
  std::string identifier;
  std::string description;
  std::vector<std::string> members;
};

}  // namespace nuvro
