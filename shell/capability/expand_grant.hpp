#pragma once

#include "capability/allowed_command.hpp"
#include "capability/capability_grant.hpp"
#include "capability/plugin_permissions.hpp"
#include "capability/scope.hpp"
#include "common/result.hpp"

namespace nuvro {

// What a grant expands to through the manifests.
struct ExpandedGrant {
  CommandTable allowed;
  CommandTable denied;
  // Scopes of permissions that name no command, under their plug-in's name.
  GlobalScopeTable global_scopes;
};

// Groups expand to their members in order, permissions to one entry per command
// under "plugin:<plug-in>|<command>", where the plug-in is the manifest key
// without "core:". Fails on an identifier that names nothing.
Result<ExpandedGrant> expand_grant(const PermissionTable& manifests, const CapabilityGrant& grant);

}  // namespace nuvro
