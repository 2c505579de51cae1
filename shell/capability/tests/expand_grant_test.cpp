/*
 * Tests expand_grant, which turns one grant's permission identifiers into allowed and denied
 * command tables plus global scopes. It runs against the program's manifests and against small
 * manifest tables made by hand. grant_of fixes the context to local and the window to `main`, so
 * only the permission list varies. The cases cover default sets, deny permissions, a permission
 * reached twice, unknown identifiers, default sets that reach each other, and a scope carried by a
 * permission that also names commands.
 */
#include "capability/expand_grant.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capability/permission_manifests.hpp"

namespace nuvro {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

CapabilityGrant grant_of(std::vector<std::string> permissions) {
  return CapabilityGrant{.context = ExecutionContext::local(),
                         .windows = {GlobPattern("main")},
                         .webviews = {},
                         .permissions = std::move(permissions)};
}

// Returns the keys in table order, so ElementsAre checks byte order while UnorderedElementsAre
// does not.
std::vector<std::string> keys_of(const CommandTable& table) {
  std::vector<std::string> keys;
  for (const auto& [key, entries] : table) keys.push_back(key);
  return keys;
}

class ExpandGrantTest : public testing::Test {
 protected:
  PermissionTable manifests = build_permission_manifests();
};

// The app defaults reach the eight informational commands; hiding, exiting and
// the data-store commands stay out of the page's reach.
TEST_F(ExpandGrantTest, AppDefaultsYieldTheEightInformationalCommands) {
  // These are eight of the sixteen commands core:app defines.
  auto expanded = expand_grant(manifests, grant_of({"core:app:default"}));
  ASSERT_TRUE(expanded) << expanded.error().message;
  EXPECT_THAT(keys_of(expanded->allowed),
              UnorderedElementsAre("plugin:app|version", "plugin:app|name", "plugin:app|nuvro_version",
                                   "plugin:app|identifier", "plugin:app|bundle_type", "plugin:app|register_listener",
                                   "plugin:app|remove_listener", "plugin:app|supports_multiple_windows"));
  EXPECT_TRUE(expanded->denied.empty());
  EXPECT_TRUE(expanded->global_scopes.empty());
}

TEST_F(ExpandGrantTest, OpenerDefaultsYieldOpenUrlAndRevealButNotOpenPath) {
  auto expanded = expand_grant(manifests, grant_of({"opener:default"}));
  ASSERT_TRUE(expanded) << expanded.error().message;
  // `open_url` sorts before `reveal_item_in_dir`; `open_path`, the third opener command, stays
  // out.
  EXPECT_THAT(keys_of(expanded->allowed), ElementsAre("plugin:opener|open_url", "plugin:opener|reveal_item_in_dir"));
  ASSERT_TRUE(expanded->global_scopes.contains("opener"));
  // These are the four URL patterns carried by the opener's allow-default-urls.
  EXPECT_EQ(expanded->global_scopes.at("opener").allow.size(), 4u);
  EXPECT_TRUE(expanded->global_scopes.at("opener").deny.empty());
}

TEST_F(ExpandGrantTest, DenyPermissionsFillTheDeniedTable) {
  auto expanded = expand_grant(manifests, grant_of({"core:resources:deny-close"}));
  ASSERT_TRUE(expanded) << expanded.error().message;
  EXPECT_TRUE(expanded->allowed.empty());
  // A deny permission fills only the denied table, using the same key form.
  EXPECT_THAT(keys_of(expanded->denied), ElementsAre("plugin:resources|close"));
}

TEST_F(ExpandGrantTest, ReachingAPermissionTwiceAddsOneEntry) {
  // The default set and the explicit allow-close both reach `close`, and the second reach adds no
  // entry.
  auto expanded = expand_grant(manifests, grant_of({"core:resources:default", "core:resources:allow-close"}));
  ASSERT_TRUE(expanded) << expanded.error().message;
  EXPECT_EQ(expanded->allowed.at("plugin:resources|close").size(), 1u);
}

TEST_F(ExpandGrantTest, IdentifiersThatNameNothingFail) {
  // Each of these resolves to no permission: an unknown plug-in, an unknown permission, a name
  // without a plug-in, and a bare manifest key.
  for (const char* identifier : {"core:nothing:default", "core:app:allow-nothing", "allow-version", "core:app"}) {
    auto expanded = expand_grant(manifests, grant_of({identifier}));
    ASSERT_FALSE(expanded) << identifier;
    EXPECT_THAT(expanded.error().message, testing::StartsWith("unknown permission ")) << identifier;
  }
}

TEST(ExpandGrantShapeTest, GroupThatReachesItselfEnds) {
  PermissionTable manifests;
  // The fields are identifier, description and members. a's default reaches b's default, which
  // reaches a's default again.
  manifests["a"].default_set = {"default", "", {"b:default", "allow-x"}};
  manifests["a"].permissions["allow-x"].identifier = "allow-x";
  manifests["a"].permissions["allow-x"].allowed_commands = {"x"};
  manifests["b"].default_set = {"default", "", {"a:default"}};
  auto expanded = expand_grant(manifests, grant_of({"a:default"}));
  ASSERT_TRUE(expanded) << expanded.error().message;
  // The cycle ends instead of recursing, and allow-x's one command appears once, as plugin:a|x.
  EXPECT_THAT(keys_of(expanded->allowed), ElementsAre("plugin:a|x"));
}

// A scope on a permission that names commands would have to travel with those
// commands; granting them without it would allow more.
TEST(ExpandGrantShapeTest, ScopedPermissionWithCommandsFails) {
  PermissionTable manifests;
  manifests["p"].default_set = {"default", "", {"allow-x"}};
  manifests["p"].permissions["allow-x"] = {.identifier = "allow-x",
                                           .allowed_commands = {"x"},
                                           .denied_commands = {},
                                           .scope_allow = std::nullopt,
                                           .scope_deny = std::vector<nlohmann::json>{{{"url", "*"}}}};
  // A deny scope on a permission that also names command x makes the whole expansion fail, rather
  // than dropping the scope.
  EXPECT_FALSE(expand_grant(manifests, grant_of({"p:default"})));
}

}  // namespace
}  // namespace nuvro
