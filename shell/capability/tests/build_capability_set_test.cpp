/*
 * Checks the capability set that build_capability_set produces for this program: which command
 * keys it allows, how each entry is shaped, what it denies and scopes, and how many manifests it
 * keeps. The fixture builds the set again for each test. The expected keys are derived from
 * expected_commands by joining each plug-in with each of its commands. That means the table, the
 * sum and the per-plug-in counts below must change together whenever a default set grows or
 * shrinks.
 */
#include "capability/build_capability_set.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nuvro {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The commands that local pages of window `main` may call, by plug-in, as the
// default sets of `core` and `opener` must expand to.
const std::map<std::string, std::vector<std::string>> expected_commands = {
    {"app",
     {"bundle_type", "identifier", "name", "nuvro_version", "register_listener", "remove_listener",
      "supports_multiple_windows", "version"}},
    {"event", {"emit", "emit_to", "listen", "unlisten"}},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"menu",
     {"append",
      "create_default",
      "get",
      "insert",
      "is_checked",
      "is_enabled",
      "items",
      "new",
      "popup",
      "prepend",
      "remove",
      "remove_at",
      "set_accelerator",
      "set_as_app_menu",
      "set_as_help_menu_for_nsapp",
      "set_as_window_menu",
      "set_as_windows_menu_for_nsapp",
      "set_checked",
      "set_enabled",
      "set_icon",
      "set_text",
      "text"}},
    {"opener", {"open_url", "reveal_item_in_dir"}},
    {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
    {"resources", {"close"}},
    {"tray",
     {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template", "set_menu",
      "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
    {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
    {"window", {"activity_name",      "available_monitors", "current_monitor", "cursor_position",
                "get_all_windows",    "inner_position",     "inner_size",      "internal_toggle_maximize",
                "is_always_on_top",   "is_closable",        "is_decorated",    "is_enabled",
                "is_focused",         "is_fullscreen",      "is_maximizable",  "is_maximized",
                "is_minimizable",     "is_minimized",       "is_resizable",    "is_visible",
                "monitor_from_point", "outer_position",     "outer_size",      "primary_monitor",
                "scale_factor",       "scene_identifier",   "theme",           "title"}},
};

class BuildCapabilitySetTest : public testing::Test {
 protected:
  void SetUp() override {
    auto built = build_capability_set();
    // A failed build reports its message, and a fatal failure in SetUp skips the test body, so
    // capabilities is never read while empty.
    ASSERT_TRUE(built) << built.error().message;
    capabilities.emplace(std::move(*built));
  }
  std::optional<CapabilitySet> capabilities;
};

TEST_F(BuildCapabilitySetTest, DefaultsExpandToExactlyTheAllowedKeysInByteOrder) {
  // Keys take the form plugin:<plug-in>|<command>. The outer map and each command list are in byte
  // order, so expected_keys comes out in the order the table iterates.
  std::vector<std::string> expected_keys;
  for (const auto& [plugin, commands] : expected_commands) {
    for (const std::string& command : commands) expected_keys.push_back("plugin:" + plugin + "|" + command);
  }
  // The per-plug-in counts add up as 8+4+5+22+2+8+1+12+4+28 = 94, so an entry dropped from or
  // added to expected_commands shows up here first.
  ASSERT_EQ(expected_keys.size(), 94u);

  std::vector<std::string> keys;
  std::map<std::string, int> per_plugin;
  for (const auto& [key, entries] : capabilities->allowed_commands()) {
    keys.push_back(key);
    // Takes the text between the seven-byte `plugin:` prefix and the first `|`. For
    // `plugin:menu|popup`, find gives 11, and substr(7, 4) yields `menu`.
    ++per_plugin[key.substr(7, key.find('|') - 7)];
  }
  // ElementsAreArray compares in order, so a key out of place fails just as a missing or extra key
  // does.
  EXPECT_THAT(keys, ElementsAreArray(expected_keys));
  EXPECT_EQ(per_plugin, (std::map<std::string, int>{{"app", 8},
                                                    {"event", 4},
                                                    {"image", 5},
                                                    {"menu", 22},
                                                    {"opener", 2},
                                                    {"path", 8},
                                                    {"resources", 1},
                                                    {"tray", 12},
                                                    {"webview", 4},
                                                    {"window", 28}}));
}

TEST_F(BuildCapabilitySetTest, EveryKeyHasOneLocalEntryForWindowMain) {
  for (const auto& [key, entries] : capabilities->allowed_commands()) {
    SCOPED_TRACE(key);
    // Exactly one entry per key; a second entry for any command fails here.
    ASSERT_EQ(entries.size(), 1u);
    const AllowedCommand& entry = entries.front();
    EXPECT_TRUE(entry.context.is_local());
    // The only pattern is the window pattern `main`, with no webview patterns, so admission rests
    // on the window label alone.
    EXPECT_THAT(entry.windows, ElementsAre(GlobPattern("main")));
    EXPECT_TRUE(entry.webviews.empty());
    // No command-specific scope id; the only scope is the opener's, which sits in the global table
    // checked below.
    EXPECT_FALSE(entry.scope_id);
  }
}

TEST_F(BuildCapabilitySetTest, DeniesNothingAndScopesOnlyTheOpenerUrls) {
  EXPECT_TRUE(capabilities->denied_commands().empty());
  EXPECT_TRUE(capabilities->command_scopes().empty());
  // With this flag off, the program's own commands from local pages are not looked up in the
  // allowed table, as check_command_access_test shows.
  EXPECT_FALSE(capabilities->app_commands_always_checked());

  const auto url = [](const char* pattern) { return nlohmann::json{{"url", pattern}}; };
  // The opener's default URL scope lands in the global table under the plug-in's name, with four
  // allow entries in manifest order and no deny entries.
  EXPECT_EQ(
      capabilities->global_scopes(),
      (GlobalScopeTable{{"opener", Scope{{url("mailto:*"), url("tel:*"), url("http://*"), url("https://*")}, {}}}}));
}

// Eleven manifests, the same keys that permission_manifests_test lists.
TEST_F(BuildCapabilitySetTest, KeepsTheManifests) { EXPECT_EQ(capabilities->manifests().size(), 11u); }

}  // namespace
}  // namespace nuvro
