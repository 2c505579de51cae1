/*
 * Drives check_command_access to pin down the gate's rules, first against the program's built
 * capability set and then against small sets made by hand. Callers come from `caller`, whose local
 * flag is set directly rather than derived from the URL, except in the test that runs each URL
 * through is_local_page. Every refusal must carry exactly the text built by `refusal`. The shape
 * tests cover cases the program's table never exercises: denied entries, webview patterns, remote
 * entries and the app-command flag.
 */
#include "capability/check_command_access.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "capability/build_capability_set.hpp"
#include "capability/is_local_page.hpp"

namespace nuvro {
namespace {

using testing::ElementsAre;

// The window label is supplied through a callable that captures it by copy, so the gate reads it
// on demand and a test can swap in one that counts the reads.
CommandCaller caller(bool local, std::string window = "main", std::string_view url = "nuvro://localhost") {
  return CommandCaller{.origin = PageOrigin{.local = local, .url = url},
                       .webview_label = "main",
                       .window_label = [window] { return window; }};
}

// For example, `Command plugin:opener|open_path not allowed by ACL`; the whole command text is
// quoted, not its plug-in or command part.
std::string refusal(std::string_view command) { return "Command " + std::string(command) + " not allowed by ACL"; }

class CheckCommandAccessTest : public testing::Test {
 protected:
  void SetUp() override {
    auto built = build_capability_set();
    ASSERT_TRUE(built) << built.error().message;
    capabilities.emplace(std::move(*built));
  }
  auto check(std::string_view command, const CommandCaller& from) {
    return check_command_access(*capabilities, command, from);
  }
  std::optional<CapabilitySet> capabilities;
};

TEST_F(CheckCommandAccessTest, OpenUrlFromTheEmbeddedPagePassesWithItsOneEntry) {
  // A local page in window `main` gets back the one entry the default grant made for this key.
  auto matched = check("plugin:opener|open_url", caller(true));
  ASSERT_TRUE(matched) << matched.error().message;
  ASSERT_EQ(matched->size(), 1u);
  EXPECT_TRUE(matched->front().context.is_local());
  EXPECT_THAT(matched->front().windows, ElementsAre(GlobPattern("main")));
  EXPECT_FALSE(matched->front().scope_id);
}

TEST_F(CheckCommandAccessTest, KeysOutsideTheTableAreRefusedWithTheFullCommandText) {
  // Each text differs from an allowed key in case or suffix, is incomplete, or names an unknown
  // plug-in. Keys are compared byte for byte, so none resolves, and each refusal quotes the text
  // as given.
  for (std::string_view command :
       {"plugin:opener|open_path", "plugin:opener|Open_url", "plugin:Opener|open_url", "plugin:opener|open_url|extra",
        "plugin:", "plugin:opener", "plugin:opener|", "plugin:nothing|open_url", "plugin:__NUVRO_CHANNEL__|Fetch"}) {
    auto matched = check(command, caller(true));
    ASSERT_FALSE(matched) << command;
    EXPECT_EQ(matched.error().message, refusal(command));
  }
}

// The gate knows keys, not plug-ins: the tray keys pass although no tray plug-in
// is registered; dispatch refuses them after.
TEST_F(CheckCommandAccessTest, EveryAllowedKeyPassesOnlyForLocalPagesOfWindowMain) {
  int tray_keys = 0;
  for (const auto& [key, entries] : capabilities->allowed_commands()) {
    SCOPED_TRACE(key);
    // The tray keys are counted to show they pass like any other key.
    if (key.starts_with("plugin:tray|")) ++tray_keys;
    auto local = check(key, caller(true));
    ASSERT_TRUE(local);
    EXPECT_EQ(local->size(), 1u);
    // Each of these callers fails exactly one condition: a remote page, a window label differing
    // only in case, or another window.
    for (const CommandCaller& refused :
         {caller(false, "main", "https://incidents.example.org/"), caller(true, "Main"), caller(true, "other")}) {
      auto matched = check(key, refused);
      ASSERT_FALSE(matched);
      EXPECT_EQ(matched.error().message, refusal(key));
    }
  }
  // The tray's twelve keys, matching the count in build_capability_set_test.
  EXPECT_EQ(tray_keys, 12);
}

TEST_F(CheckCommandAccessTest, ChannelFetchAlwaysPasses) {
  for (const CommandCaller& from :
       {caller(true), caller(false, "main", "https://incidents.example.org/"), caller(true, "other")}) {
    // The channel fetch command passes from every caller, remote pages and other windows included,
    // and yields no entries.
    auto matched = check(channel_fetch_command, from);
    ASSERT_TRUE(matched);
    EXPECT_TRUE(matched->empty());
  }
}

TEST_F(CheckCommandAccessTest, AppCommandsNeedAGrantOnlyFromRemotePages) {
  int label_reads = 0;
  CommandCaller counting = caller(true);
  // Counting the label reads shows that local app commands are decided without asking for the
  // window label.
  counting.window_label = [&] {
    ++label_reads;
    return std::string("main");
  };
  // Texts without the `plugin:` form, the empty one included, pass from a local page with no
  // entries while app_commands_always_checked is off.
  for (std::string_view command : {"greet", "Greet", ""}) {
    auto matched = check(command, counting);
    ASSERT_TRUE(matched) << command;
    EXPECT_TRUE(matched->empty());
  }
  EXPECT_EQ(label_reads, 0);

  // The same name from a remote page finds no allowed entry and is refused.
  auto remote = check("greet", caller(false, "main", "https://incidents.example.org/"));
  ASSERT_FALSE(remote);
  EXPECT_EQ(remote.error().message, "Command greet not allowed by ACL");
}

// Which pages count as local decides the gate: only the private origin's host.
TEST_F(CheckCommandAccessTest, OnlyPagesOfThePrivateOriginMayCallPluginCommands) {
  const PrivateOrigin origin{"nuvro", "localhost"};
  const SchemeRegistry schemes;
  const struct {
    std::string_view url;
    bool passes;
  } pages[] = {{"nuvro://localhost/", true},      {"nuvro://localhost:9000/x", true},
               {"ipc://localhost/", false},       {"http://localhost:1420/", false},
               {"file:///tmp/index.html", false}, {"https://incidents.example.org/", false}};
  for (const auto& page : pages) {
    EXPECT_EQ(
        check("plugin:opener|open_url", caller(is_local_page(page.url, origin, schemes), "main", page.url)).has_value(),
        page.passes)
        << page.url;
  }
}

// Shapes this program's set does not use: its own table built by hand.
CapabilitySet set_with(CommandTable allowed, CommandTable denied, bool app_commands_always_checked = false) {
  // Only the allowed and denied tables and the app-command flag are filled; the other constructor
  // arguments stay empty.
  return CapabilitySet({}, std::move(allowed), std::move(denied), {}, {}, app_commands_always_checked);
}

AllowedCommand entry(ExecutionContext context, std::vector<GlobPattern> windows,
                     std::vector<GlobPattern> webviews = {}) {
  // scope_id keeps its default, which the tests here read as no scope.
  AllowedCommand made;
  made.context = std::move(context);
  made.windows = std::move(windows);
  made.webviews = std::move(webviews);
  return made;
}

AllowedCommand local_for_window(std::string pattern) {
  return entry(ExecutionContext::local(), {GlobPattern(std::move(pattern))});
}

TEST(CheckCommandAccessShapeTest, AppCommandFlagSubjectsLocalAppCommandsToTheTable) {
  // With the flag on, local app commands go through the table: `greet` has an entry for window
  // `main`, and `farewell` has none.
  const CapabilitySet capabilities = set_with({{"greet", {local_for_window("main")}}}, {}, true);
  EXPECT_TRUE(check_command_access(capabilities, "greet", caller(true)));
  auto other = check_command_access(capabilities, "farewell", caller(true));
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error().message, "Command farewell not allowed by ACL");
}

TEST(CheckCommandAccessShapeTest, DeniedEntryForTheCallersOriginWins) {
  const CommandTable allowed = {{"plugin:p|x", {local_for_window("*")}}};
  // A local denied entry with no window patterns refuses the local caller even though the allowed
  // `*` entry admits window `main`. The denial is matched on the caller's page, not on its labels.
  const CapabilitySet local_denied = set_with(allowed, {{"plugin:p|x", {entry(ExecutionContext::local(), {})}}});
  EXPECT_FALSE(check_command_access(local_denied, "plugin:p|x", caller(true)));

  const CapabilitySet remote_denied =
      set_with(allowed, {{"plugin:p|x", {entry(ExecutionContext::remote(GlobPattern("https://*")), {})}}});
  // A denied entry for remote https pages leaves the local caller admitted by the allow entry.
  EXPECT_TRUE(check_command_access(remote_denied, "plugin:p|x", caller(true)));
}

TEST(CheckCommandAccessShapeTest, WebviewPatternAdmitsBeforeWindowPattern) {
  // The first entry admits by the webview pattern `side*`, the second by the window pattern
  // `main`. Each caller below matches only one of them, so one entry comes back.
  const CapabilitySet capabilities = set_with(
      {{"plugin:p|x", {entry(ExecutionContext::local(), {}, {GlobPattern("side*")}), local_for_window("main")}}}, {});
  CommandCaller sidebar = caller(true, "other");
  sidebar.webview_label = "sidebar";
  auto matched = check_command_access(capabilities, "plugin:p|x", sidebar);
  ASSERT_TRUE(matched);
  EXPECT_EQ(matched->size(), 1u);
  EXPECT_EQ(check_command_access(capabilities, "plugin:p|x", caller(true))->size(), 1u);
  // Webview `main` misses `side*` and window `other` misses `main`, so no entry admits this
  // caller.
  EXPECT_FALSE(check_command_access(capabilities, "plugin:p|x", caller(true, "other")));
}

TEST(CheckCommandAccessShapeTest, RemoteEntryAdmitsOnlyPagesMatchingItsUrlPattern) {
  // A remote entry limited to pages on one https host and to window `main`.
  const CapabilitySet capabilities = set_with(
      {{"plugin:p|x",
        {entry(ExecutionContext::remote(GlobPattern("https://trusted.example.org/*")), {GlobPattern("main")})}}},
      {});
  EXPECT_TRUE(check_command_access(capabilities, "plugin:p|x", caller(false, "main", "https://trusted.example.org/a")));
  EXPECT_FALSE(check_command_access(capabilities, "plugin:p|x", caller(false, "main", "https://other.example.org/")));
  // A local page is refused even in window `main`, because the entry's context is remote.
  EXPECT_FALSE(check_command_access(capabilities, "plugin:p|x", caller(true)));
}

}  // namespace
}  // namespace nuvro
