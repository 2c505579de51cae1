#pragma once

#include "capability/plugin_permissions.hpp"

namespace nuvro {

// The manifests of the window layer's core plug-ins and of the link opener:
// 11 manifests, 337 permissions.
PermissionTable build_permission_manifests();

}  // namespace nuvro
