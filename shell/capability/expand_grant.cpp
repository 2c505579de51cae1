/*
 * Turns a capability grant into allowed and denied command tables plus global scopes kept per
 * plug-in, by walking its identifiers through the manifests. `expand_grant` splits each grant
 * identifier and feeds it to one Expansion. The Expansion recurses through default groups, records
 * each visited pair so repeats and cycles stop, and adds each permission's commands and scope
 * values. The first unknown identifier, or a permission with both commands and a scope, aborts the
 * whole expansion.
 */
#include "capability/expand_grant.hpp"

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace nuvro {
namespace {

struct QualifiedIdentifier {
  std::string_view manifest;
  std::string_view identifier;
};

// Everything before the last colon is the manifest key; a member without a
// colon belongs to the manifest that names it.
QualifiedIdentifier split_identifier(std::string_view text, std::string_view own_manifest) {
  const auto colon = text.rfind(':');
  // `expand_grant` passes an empty own manifest, but it has already refused text without a colon.
  if (colon == std::string_view::npos) return {own_manifest, text};
  return {text.substr(0, colon), text.substr(colon + 1)};
}

// Example: `core:app` becomes `app`, while `core` (no trailing colon) and `opener` stay as they
// are.
std::string_view plugin_name(std::string_view manifest_key) {
  constexpr std::string_view core_prefix = "core:";
  if (manifest_key.starts_with(core_prefix)) manifest_key.remove_prefix(core_prefix.size());
  return manifest_key;
}

// Example: plug-in `app` and command `version` give `plugin:app|version`.
std::string plugin_command_key(std::string_view plugin, std::string_view command) {
  std::string key = "plugin:";
  key.append(plugin).append("|").append(command);
  return key;
}

class Expansion {
 public:
  Expansion(const PermissionTable& manifests, const CapabilityGrant& grant) : manifests_(manifests), grant_(grant) {}

  Result<void> expand(QualifiedIdentifier id) {
    // A permission or group reached twice adds nothing new, and a group that
    // reaches itself must not recurse forever.
    if (!seen_.emplace(std::string(id.manifest), std::string(id.identifier)).second) return {};

    const auto manifest = manifests_.find(id.manifest);
    // An unknown manifest key fails with the whole qualified identifier in the message.
    if (manifest == manifests_.end()) return unknown(id);
    const PluginPermissions& permissions = manifest->second;

    // The default group is tested before the permission map, so a permission with the group's
    // identifier is never reached. Members without a colon resolve to this manifest's key.
    if (id.identifier == permissions.default_set.identifier) {
      for (const std::string& member : permissions.default_set.members) {
        // The first failing member stops the loop, and its error is returned as is.
        if (auto expanded = expand(split_identifier(member, manifest->first)); !expanded) return expanded;
      }
      return {};
    }
    const auto permission = permissions.permissions.find(id.identifier);
    if (permission == permissions.permissions.end()) return unknown(id);
    // Command keys use the plug-in name, not the manifest key.
    return add_permission(plugin_name(manifest->first), permission->second);
  }

  // Moves the tables out, so nothing more should be expanded afterwards.
  ExpandedGrant take() { return std::move(expanded_); }

 private:
  static Result<void> unknown(QualifiedIdentifier id) {
    return fail("unknown permission " + std::string(id.manifest) + ":" + std::string(id.identifier));
  }

  Result<void> add_permission(std::string_view plugin, const PermissionEntry& permission) {
    // A list counts as a scope when it is present, even if it is empty.
    const bool scoped = permission.scope_allow || permission.scope_deny;
    const bool names_commands = !permission.allowed_commands.empty() || !permission.denied_commands.empty();
    if (scoped && names_commands) {
      // Granting the commands without their scope would allow more than the
      // permission says; no manifest here needs command scopes.
      return fail("permission " + permission.identifier + " has a command scope, which is not supported");
    }
    // A command reached through two different permissions gets two entries.
    for (const std::string& command : permission.allowed_commands) {
      expanded_.allowed[plugin_command_key(plugin, command)].push_back(entry());
    }
    for (const std::string& command : permission.denied_commands) {
      expanded_.denied[plugin_command_key(plugin, command)].push_back(entry());
    }
    // Scope values are appended in the order permissions are reached. Several scoped permissions
    // of one plug-in therefore share one allow list and one deny list.
    if (scoped) {
      Scope& scope = global_scope(plugin);
      if (permission.scope_allow)
        scope.allow.insert(scope.allow.end(), permission.scope_allow->begin(), permission.scope_allow->end());
      if (permission.scope_deny)
        scope.deny.insert(scope.deny.end(), permission.scope_deny->begin(), permission.scope_deny->end());
    }
    return {};
  }

  // Every entry copies the grant's context, windows and web views, and expansion never assigns a
  // scope id.
  AllowedCommand entry() const {
    return AllowedCommand{
        .context = grant_.context, .windows = grant_.windows, .webviews = grant_.webviews, .scope_id = std::nullopt};
  }

  Scope& global_scope(std::string_view plugin) {
    auto found = expanded_.global_scopes.find(plugin);
    // An empty scope is created the first time a plug-in contributes scope values.
    if (found == expanded_.global_scopes.end())
      found = expanded_.global_scopes.emplace(std::string(plugin), Scope{}).first;
    return found->second;
  }

  const PermissionTable& manifests_;
  const CapabilityGrant& grant_;
  // Owned copies of each manifest key and identifier pair already visited.
  std::set<std::pair<std::string, std::string>> seen_;
  ExpandedGrant expanded_;
};

}  // namespace

Result<ExpandedGrant> expand_grant(const PermissionTable& manifests, const CapabilityGrant& grant) {
  Expansion expansion(manifests, grant);
  for (const std::string& permission : grant.permissions) {
    const auto colon = permission.rfind(':');
    // Without a colon, splitting would leave an empty manifest key, so the identifier is refused
    // here.
    if (colon == std::string::npos) return fail("unknown permission " + permission);
    // The first failure ends the loop, and later grant identifiers are not examined.
    if (auto expanded = expansion.expand(split_identifier(permission, {})); !expanded) {
      return std::unexpected(std::move(expanded.error()));
    }
  }
  return expansion.take();
}

}  // namespace nuvro
