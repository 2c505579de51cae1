/*
 * Inspects the table built by build_permission_manifests: its eleven keys, the core manifest's
 * default set, the naming rule each permission follows, the one scoped permission, whether
 * default-set members resolve, and the permission count per manifest. The counts follow from the
 * naming rule: one allow and one deny permission per command, plus the opener's scoped extra.
 * Adding a command therefore changes the totals here and in the test that sums them.
 */
#include "capability/permission_manifests.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nuvro {
namespace {

using testing::ElementsAre;

class PermissionManifestsTest : public testing::Test {
 protected:
  PermissionTable manifests = build_permission_manifests();
};

// `core` sorts before `core:app` because a prefix sorts first, and `opener` comes after every
// `core` key.
TEST_F(PermissionManifestsTest, ListsElevenKeysInByteOrder) {
  std::vector<std::string> keys;
  for (const auto& [key, manifest] : manifests) keys.push_back(key);
  EXPECT_THAT(keys, ElementsAre("core", "core:app", "core:event", "core:image", "core:menu", "core:path",
                                "core:resources", "core:tray", "core:webview", "core:window", "opener"));
}

// Holds no permissions of its own; its default set only names other manifests' defaults by
// qualified identifier, in the order listed.
TEST_F(PermissionManifestsTest, CoreIsOnlyADefaultSetOfQualifiedMembers) {
  const PluginPermissions& core = manifests.at("core");
  EXPECT_TRUE(core.permissions.empty());
  EXPECT_THAT(core.default_set.members,
              ElementsAre("core:path:default", "core:event:default", "core:window:default", "core:webview:default",
                          "core:app:default", "core:image:default", "core:resources:default", "core:menu:default",
                          "core:tray:default"));
}

TEST_F(PermissionManifestsTest, ResourcesHasExactlyAllowAndDenyClose) {
  const PluginPermissions& resources = manifests.at("core:resources");
  std::vector<std::string> identifiers;
  for (const auto& [identifier, permission] : resources.permissions) identifiers.push_back(identifier);
  EXPECT_THAT(identifiers, ElementsAre("allow-close", "deny-close"));
  EXPECT_THAT(resources.permissions.at("allow-close").allowed_commands, ElementsAre("close"));
  EXPECT_TRUE(resources.permissions.at("allow-close").denied_commands.empty());
  EXPECT_THAT(resources.permissions.at("deny-close").denied_commands, ElementsAre("close"));
  EXPECT_TRUE(resources.permissions.at("deny-close").allowed_commands.empty());
}

// Each permission follows the naming rule: one command, allowed or denied by its
// prefix, named in kebab case, and no scope; the opener's default URLs are the
// one exception.
TEST_F(PermissionManifestsTest, EveryPermissionButDefaultUrlsNamesOneCommandAndNoScope) {
  std::size_t count = 0;
  for (const auto& [key, manifest] : manifests) {
    for (const auto& [identifier, permission] : manifest.permissions) {
      ++count;
      EXPECT_EQ(identifier, permission.identifier);
      // allow-default-urls names no command and carries a scope, so it is counted but not held to
      // the rule.
      if (key == "opener" && identifier == "allow-default-urls") continue;
      SCOPED_TRACE(key + ":" + identifier);
      EXPECT_FALSE(permission.scope_allow);
      EXPECT_FALSE(permission.scope_deny);
      const bool allow = identifier.starts_with("allow-");
      const auto& named = allow ? permission.allowed_commands : permission.denied_commands;
      const auto& other = allow ? permission.denied_commands : permission.allowed_commands;
      ASSERT_EQ(named.size(), 1u);
      EXPECT_TRUE(other.empty());
      std::string kebab = named[0];
      std::ranges::replace(kebab, '_', '-');
      // The kebab form swaps underscores for dashes, so command `set_as_app_menu` must be named
      // `allow-set-as-app-menu` or `deny-set-as-app-menu`.
      EXPECT_EQ(identifier, (allow ? "allow-" : "deny-") + kebab);
    }
  }
  // The commands per manifest sum to 168; two permissions each gives 336, and allow-default-urls
  // makes 337.
  EXPECT_EQ(count, 337u);
}

TEST_F(PermissionManifestsTest, DefaultUrlsCarriesTheOnlyScope) {
  const PermissionEntry& urls = manifests.at("opener").permissions.at("allow-default-urls");
  EXPECT_TRUE(urls.allowed_commands.empty());
  EXPECT_TRUE(urls.denied_commands.empty());
  ASSERT_TRUE(urls.scope_allow);
  EXPECT_THAT(*urls.scope_allow,
              ElementsAre(nlohmann::json{{"url", "mailto:*"}}, nlohmann::json{{"url", "tel:*"}},
                          nlohmann::json{{"url", "http://*"}}, nlohmann::json{{"url", "https://*"}}));
  EXPECT_FALSE(urls.scope_deny);
  // In byte order, allow-default-urls comes before every other opener permission.
  EXPECT_EQ(manifests.at("opener").permissions.begin()->first, "allow-default-urls");
}

TEST_F(PermissionManifestsTest, EveryDefaultSetMemberExists) {
  for (const auto& [key, manifest] : manifests) {
    EXPECT_EQ(manifest.default_set.identifier, "default");
    EXPECT_TRUE(manifest.default_set.description.empty());
    for (const std::string& member : manifest.default_set.members) {
      SCOPED_TRACE(key + " -> " + member);
      // Splits at the last colon, so `core:path:default` gives owner `core:path` and identifier
      // `default`. A member without a colon belongs to the manifest that lists it.
      const auto colon = member.rfind(':');
      const std::string owner = colon == std::string::npos ? key : member.substr(0, colon);
      const std::string identifier = colon == std::string::npos ? member : member.substr(colon + 1);
      ASSERT_TRUE(manifests.contains(owner));
      const PluginPermissions& target = manifests.at(owner);
      // A member may name the owner's default set itself or one of its permissions.
      EXPECT_TRUE(identifier == target.default_set.identifier || target.permissions.contains(identifier));
    }
  }
}

TEST_F(PermissionManifestsTest, CommandCountsPerManifest) {
  const std::vector<std::pair<std::string, std::size_t>> expected = {
      {"core", 0},          {"core:app", 16},    {"core:event", 4},     {"core:image", 5},
      {"core:menu", 22},    {"core:path", 8},    {"core:resources", 1}, {"core:tray", 12},
      {"core:webview", 18}, {"core:window", 79}, {"opener", 3},
  };
  for (const auto& [key, commands] : expected) {
    // Two permissions per command, allow and deny; the opener has one more, allow-default-urls.
    const std::size_t extra = key == "opener" ? 1 : 0;
    EXPECT_EQ(manifests.at(key).permissions.size(), 2 * commands + extra) << key;
  }
}

}  // namespace
}  // namespace nuvro
