#pragma once

#include <functional>
#include <map>
#include <string>

#include "capability/permission_entry.hpp"
#include "capability/permission_group.hpp"

namespace nuvro {

// One manifest: a plug-in's permission vocabulary.
struct PluginPermissions {
  PermissionGroup default_set;
  std::map<std::string, PermissionEntry, std::less<>> permissions;
};

// Manifest key ("core", "core:app", "opener") to its manifest, in byte order.
using PermissionTable = std::map<std::string, PluginPermissions, std::less<>>;

}  // namespace nuvro
