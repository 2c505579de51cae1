/*
 * Tests the window plug-in against in-memory windows. Every query answers from the calling
 * window's state unless a `label` argument names another window, and the two actions act on the
 * window they resolve to. Commands outside the plug-in's tables are left untaken with no answer.
 * The fixture gives `main` a state whose fields are set away from their defaults, while `other` is
 * built from a label alone. A query or action that reaches the wrong window or field therefore
 * shows up as a wrong value.
 */
#include "bridge/plugins/window_plugin.hpp"

#include <gtest/gtest.h>

#include "bridge/in_memory_window.hpp"
#include "bridge/plugins/tests/call_plugin.hpp"

namespace nuvro {
namespace {

using testing_support::call_plugin;
using json = nlohmann::json;

class WindowPluginTest : public testing::Test {
 protected:
  // Each field here is mirrored, value for value, by the case table of the first test. Example:
  // inner_size 1250 by 875 must come back as {"width":1250,"height":875}.
  WindowState main_state() {
    WindowState state;
    state.title = "Halvik";
    state.inner_size = {1250, 875};
    state.outer_size = {1260, 912};
    state.inner_position = {-5, 37};
    state.outer_position = {-10, 0};
    state.scale_factor = 1.25;
    state.always_on_top = true;
    state.closable = false;
    state.decorated = false;
    state.enabled = false;
    state.focused = true;
    state.fullscreen = true;
    state.maximizable = false;
    state.maximized = true;
    state.minimizable = false;
    state.minimized = true;
    state.resizable = false;
    state.visible = false;
    return state;
  }
  std::shared_ptr<InMemoryWindow> main = std::make_shared<InMemoryWindow>("main", main_state());
  std::shared_ptr<InMemoryWindow> other = std::make_shared<InMemoryWindow>("other");
  // The lookup knows only `main` and `other`, so any other label fails as not found. The script
  // string is only what page_script returns; handle never reads it.
  WindowPlugin plugin{lookup_in({{"main", main}, {"other", other}}), "/* drag */"};
};

TEST_F(WindowPluginTest, AnswersEachQueryFromTheCallingWindow) {
  // Every flag differs from its default, so a query reading the wrong one shows.
  const struct {
    std::string_view command;
    json value;
  } cases[] = {
      {"title", "Halvik"},
      {"inner_size", {{"width", 1250}, {"height", 875}}},
      {"outer_size", {{"width", 1260}, {"height", 912}}},
      {"inner_position", {{"x", -5}, {"y", 37}}},
      {"outer_position", {{"x", -10}, {"y", 0}}},
      {"scale_factor", 1.25},
      {"is_always_on_top", true},
      {"is_closable", false},
      {"is_decorated", false},
      {"is_enabled", false},
      {"is_focused", true},
      {"is_fullscreen", true},
      {"is_maximizable", false},
      {"is_maximized", true},
      {"is_minimizable", false},
      {"is_minimized", true},
      {"is_resizable", false},
      {"is_visible", false},
  };
  for (const auto& c : cases) {
    // No `label` is passed, so each expected value is one of `main`'s, the window these calls come
    // from.
    const auto outcome = call_plugin(plugin, c.command);
    EXPECT_TRUE(outcome.taken) << c.command;
    EXPECT_EQ(outcome.answer, BridgeAnswer::json_value(c.value)) << c.command;
  }
}

TEST_F(WindowPluginTest, ALabelArgumentNamesAnotherWindow) {
  // `other` was built without a state and reads as not maximized, unlike `main`, so "false" shows
  // the label chose it.
  EXPECT_EQ(call_plugin(plugin, "is_maximized", json{{"label", "other"}}).answer, BridgeAnswer::json("false"));
  // `gone` has no entry in the lookup, so the plug-in answers with its own not-found error.
  EXPECT_EQ(call_plugin(plugin, "title", json{{"label", "gone"}}).answer, BridgeAnswer::error("window not found"));
  // A non-string label fails inside read_arg before any lookup. The reader's reason is wrapped
  // with the key and the command name.
  EXPECT_EQ(call_plugin(plugin, "title", json{{"label", 3}}).answer,
            BridgeAnswer::error("invalid args `label` for command `title`: invalid type: integer `3`, expected a string"));
}

TEST_F(WindowPluginTest, ActionsActOnTheWindow) {
  // `main` starts maximized, so one toggle leaves it unmaximized; a successful action answers
  // null.
  EXPECT_EQ(call_plugin(plugin, "internal_toggle_maximize").answer, BridgeAnswer::json("null"));
  EXPECT_FALSE(main->state().maximized);
  // A label steers an action too: only `other` counts the started drag.
  EXPECT_EQ(call_plugin(plugin, "start_dragging", json{{"label", "other"}}).answer, BridgeAnswer::json("null"));
  EXPECT_EQ(other->drags_started(), 1);
  EXPECT_EQ(main->drags_started(), 0);
}

TEST_F(WindowPluginTest, OtherCommandsAreNotTaken) {
  // Other window commands, and `Title` with a different case, are in neither table. handle returns
  // false for them and leaves the resolver untouched.
  for (std::string_view command : {"theme", "close", "set_title", "current_monitor", "get_all_windows", "Title"}) {
    const auto outcome = call_plugin(plugin, command);
    EXPECT_FALSE(outcome.taken) << command;
    EXPECT_FALSE(outcome.answer) << command;
  }
}

}  // namespace
}  // namespace nuvro
