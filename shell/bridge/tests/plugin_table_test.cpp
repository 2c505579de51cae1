/*
 * Tests the plug-in table's registration order, replacement by name and case-sensitive lookup. It
 * also tests how split_plugin_command parses `plugin:<name>|<command>` strings.
 */
#include "bridge/plugin_table.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bridge/plugin_command_key.hpp"
#include "bridge/tests/dispatch_harness.hpp"

namespace nuvro {
namespace {

using testing::ElementsAre;
using testing_support::FunctionPlugin;

// Each plug-in answers any command with the given JSON text, which shows which registration
// answered.
std::shared_ptr<Plugin> named(std::string name, std::string answer = "") {
  return std::make_shared<FunctionPlugin>(std::move(name),
                                          [answer](std::string_view, BridgeCall&, const BridgeResolver& resolver) {
                                            return resolver.resolve_json(answer);
                                          });
}

TEST(PluginTable, ASecondPlugInOfTheSameNameReplacesTheFirstAtTheEnd) {
  PluginTable table;
  table.register_plugin(named("opener", "1"));
  table.register_plugin(named("path"));
  table.register_plugin(named("event"));
  table.register_plugin(named("opener", "2"));
  // The second opener removes the first from its place and is appended, so the order becomes path,
  // event, opener.
  EXPECT_THAT(table.names(), ElementsAre("path", "event", "opener"));

  std::string answered;
  BridgeCall call;
  // handle is called directly on the found plug-in; the body "2" shows the later registration
  // answers.
  table.find("opener")->handle("x", call, BridgeResolver("x", 1, 2, [&](BridgeAnswer a) { answered = a.body; }));
  EXPECT_EQ(answered, "2");
  // Lookup by name is case-sensitive.
  EXPECT_EQ(table.find("Opener"), nullptr);
}

TEST(SplitPluginCommand, TakesTheNameUpToTheFirstBarAndTheCommandUpToTheNext) {
  const struct {
    std::string_view cmd;
    std::optional<PluginCommandKey> key;
  } cases[] = {
      {"plugin:opener|open_url", PluginCommandKey{"opener", "open_url"}},
      {"plugin:opener|open_url|extra", PluginCommandKey{"opener", "open_url"}},
      {"plugin:opener", PluginCommandKey{"opener", ""}},
      {"plugin:opener|", PluginCommandKey{"opener", ""}},
      {"plugin:|x", PluginCommandKey{"", "x"}},
      {"plugin:", PluginCommandKey{"", ""}},
      {"greet", std::nullopt},
      {"Plugin:opener|open_url", std::nullopt},
  };
  // Anything after the second bar is ignored, and missing parts read as empty strings rather than
  // failing. Only an exact lowercase `plugin:` prefix is split.
  for (const auto& c : cases) EXPECT_EQ(split_plugin_command(c.cmd), c.key) << c.cmd;
}

}  // namespace
}  // namespace nuvro
