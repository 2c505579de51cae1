/*
 * Checks that the app plug-in answers each of its eight commands from the identity and package it
 * was built with. It also checks that the plug-in declines every other command name and leaves no
 * answer for them.
 */
#include "bridge/plugins/app_plugin.hpp"

#include <gtest/gtest.h>

#include "bridge/plugins/tests/call_plugin.hpp"

namespace nuvro {
namespace {

using testing_support::call_plugin;

TEST(AppPlugin, AnswersItsEightCommandsFromTheApplicationsIdentity) {
  // The identity says "0.1.0" while the package holds 1.2.3-rc.1+build.5. The expected version
  // answer matches the package, prerelease and build included.
  AppPlugin app({"Halvik", "0.1.0", "org.halvik.halvik"},
                {"Halvik", SemVer{1, 2, 3, "rc.1", "build.5"}, {"you"}, "", "halvik"});
  const struct {
    std::string_view command;
    BridgeAnswer answer;
  } cases[] = {
      {"name", BridgeAnswer::json(R"("Halvik")")},
      {"version", BridgeAnswer::json(R"("1.2.3-rc.1+build.5")")},
      {"identifier", BridgeAnswer::json(R"("org.halvik.halvik")")},
      {"nuvro_version", BridgeAnswer::json_value(nuvro_layer_version())},
      {"bundle_type", BridgeAnswer::json("null")},
      {"supports_multiple_windows", BridgeAnswer::json("true")},
      {"register_listener", BridgeAnswer::error("application events are not available on this platform")},
      {"remove_listener", BridgeAnswer::error("application events are not available on this platform")},
  };
  // Every listed command must be taken and answered exactly as the case says.
  for (const auto& c : cases) {
    const auto outcome = call_plugin(app, c.command);
    EXPECT_TRUE(outcome.taken) << c.command;
    EXPECT_EQ(outcome.answer, c.answer) << c.command;
  }
  // Whatever layer version the plug-in reports must parse as semver.
  EXPECT_TRUE(parse_semver(nuvro_layer_version()));
  // "Name" is refused although "name" is taken, so matching is case-sensitive.
  for (std::string_view other : {"exit", "app_show", "default_window_icon", "Name"}) {
    const auto outcome = call_plugin(app, other);
    EXPECT_FALSE(outcome.taken) << other;
    EXPECT_FALSE(outcome.answer) << other;
  }
}

}  // namespace
}  // namespace nuvro
