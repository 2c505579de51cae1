/*
 * Checks that the built-in plug-ins follow a program's plug-in in a fixed order, and that only
 * path, event and window give page scripts. It also checks what each answers when a call goes
 * through the dispatch harness with halvik::handle_app_command.
 */
#include "bridge/plugins/register_builtin_plugins.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bridge/handle_app_command.hpp"
#include "bridge/tests/dispatch_harness.hpp"

namespace nuvro {
namespace {

using testing::ElementsAre;
using testing_support::DispatchHarness;
using testing_support::FunctionPlugin;

// A window labelled main and titled Halvik for the window plug-in to find. The title case below
// expects that title back.
std::shared_ptr<WindowHandle> halvik_window() {
  WindowState state;
  state.title = "Halvik";
  return std::make_shared<InMemoryWindow>("main", state);
}

class BuiltinPluginsTest : public testing::Test {
 protected:
  void SetUp() override {
    // A program plug-in registered first that takes no command, so the built-ins must land after
    // it.
    table.register_plugin(std::make_shared<FunctionPlugin>(
        "opener", [](std::string_view, BridgeCall&, const BridgeResolver&) { return false; }));
    // Designated initializers must follow BuiltinPluginInputs' field order.
    register_builtin_plugins(table, {
                                        .path_script = "/* path */",
                                        .run_script = [](std::string_view, std::string) {},
                                        .find_window = lookup_in({{"main", halvik_window()}}),
                                        .event_scripts = {"/* event */", "/* listener */"},
                                        .drag_region_script = "/* drag */",
                                        .identity = {"Halvik", "0.1.0", "org.halvik.halvik"},
                                        .package = {"Halvik", SemVer{0, 1, 0, "", ""}, {}, "", "halvik"},
                                        .large_answers = [](std::string_view) { return nullptr; },
                                    });
  }
  PluginTable table;
};

TEST_F(BuiltinPluginsTest, FollowTheProgramsPlugInsInTheirFixedOrder) {
  // The order is the program's plug-in first, then the nine built-ins; tray is absent.
  EXPECT_THAT(table.names(), ElementsAre("opener", "path", "event", "window", "webview", "app", "resources", "image",
                                         "menu", "__NUVRO_CHANNEL__"));
  // Only three page scripts appear; the name-only entries given no script add none.
  ASSERT_EQ(table.page_scripts().size(), 3u);
  EXPECT_EQ(table.page_scripts()[0], "/* path */");
  EXPECT_EQ(table.page_scripts()[1], "/* event */");
  EXPECT_EQ(table.page_scripts()[2], "/* drag */");
}

TEST_F(BuiltinPluginsTest, ThroughTheGateTheyTakeWhatTheyHaveAndRefuseTheRest) {
  std::vector<std::shared_ptr<Plugin>> plugins;
  // The plug-ins are collected in table order and handed to each harness.
  for (const std::string& name : table.names()) plugins.push_back(table.find(name));
  const struct {
    std::string_view cmd;
    BridgeAnswer answer;
  } cases[] = {
      {"plugin:app|version", BridgeAnswer::json(R"("0.1.0")")},
      {"plugin:tray|new", BridgeAnswer::error("plugin tray not found")},
      {"plugin:path|join", BridgeAnswer::error("Command join not found")},
      {"plugin:webview|webview_size", BridgeAnswer::error("Command webview_size not found")},
      {"plugin:menu|new", BridgeAnswer::error("Command new not found")},
      {"plugin:window|start_dragging", BridgeAnswer::error("Command plugin:window|start_dragging not allowed by ACL")},
      {"plugin:window|title", BridgeAnswer::json(R"("Halvik")")},
      {"plugin:event|emit", BridgeAnswer::json("null")},
      {"plugin:__NUVRO_CHANNEL__|fetch", BridgeAnswer::error("missing channel id header")},
  };
  for (const auto& c : cases) {
    // A fresh harness for each case, so answers from one case never mix with the next.
    DispatchHarness harness(halvik::handle_app_command, plugins);
    // emit needs an event key, so it gets {"event": "x"}; every other command gets an empty
    // object.
    const nlohmann::json payload = c.cmd == "plugin:event|emit" ? nlohmann::json{{"event", "x"}} : nlohmann::json::object();
    harness.dispatch(DispatchHarness::call(std::string(c.cmd), payload));
    const auto answers = harness.answers();
    // Each dispatch must produce exactly one answer.
    ASSERT_EQ(answers.size(), 1u) << c.cmd;
    EXPECT_EQ(answers[0].answer, c.answer) << c.cmd;
  }
}

}  // namespace
}  // namespace nuvro
