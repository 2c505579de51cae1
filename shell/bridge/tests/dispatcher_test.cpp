#include "bridge/dispatcher.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "bridge/handle_app_command.hpp"
#include "bridge/tests/dispatch_harness.hpp"

namespace nuvro {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing_support::DispatchHarness;
using testing_support::FunctionPlugin;

// Payload of every case that sends no arguments.
const nlohmann::json empty_object = nlohmann::json::object();

// Plug-ins named like the real ones: `opener` takes `open_url`, `path` takes nothing.
std::vector<std::shared_ptr<Plugin>> stand_in_plugins() {
  return {std::make_shared<FunctionPlugin>("opener",
                                           [](std::string_view command, BridgeCall&, const BridgeResolver& resolver) {
                                             // `opener` answers only open_url; any other command
                                             // falls through as not taken.
                                             if (command != "open_url") return false;
                                             resolver.resolve_json("\"opened\"");
                                             return true;
                                           }),
          std::make_shared<FunctionPlugin>(
              "path", [](std::string_view, BridgeCall&, const BridgeResolver&) { return false; })};
}

// Origin and window default to the private origin and `main`, so a case overrides them only to
// test the gate.
struct DispatchCase {
  std::string_view what;
  std::string cmd;
  BridgePayload payload = empty_object;
  BridgeAnswer expected;
  std::string origin = "nuvro://localhost";
  std::string window = "main";
};

// Prefix read_arg puts on every failure of greet's `name` argument.
std::string greet_error(std::string_view reason) {
  return "invalid args `name` for command `greet`: " + std::string(reason);
}

TEST(Dispatcher, AnswersEachCallOnceWithTheTextOfItsOutcome) {
  // An empty object fails as a missing key, while 5 and null fail on type. `Greet` misses because
  // names are case-sensitive. `plugin:tray|new` passes the gate but no tray plug-in is registered.
  // A plug-in's unknown command is reported by its bare name ("join"), an app command by its full
  // one. A remote origin, window `other` or an unknown window is refused by the ACL before any
  // handler runs. The channel fetch passes the gate even from a remote page and fails only for
  // want of a plug-in.
  const DispatchCase cases[] = {
      {"greet with a name", "greet", nlohmann::json{{"name", "Ada"}},
       BridgeAnswer::json(R"("Hello, Ada! This greeting comes from the native side.")")},
      {"greet with an empty name", "greet", nlohmann::json{{"name", ""}},
       BridgeAnswer::json(R"("Hello, ! This greeting comes from the native side.")")},
      {"greet with an empty object", "greet", empty_object,
       BridgeAnswer::error(greet_error("command greet missing required key name"))},
      {"greet with a number", "greet", nlohmann::json{{"name", 5}},
       BridgeAnswer::error(greet_error("invalid type: integer `5`, expected a borrowed string"))},
      {"greet with null", "greet", nlohmann::json{{"name", nullptr}},
       BridgeAnswer::error(greet_error("invalid type: null, expected a borrowed string"))},
      {"greet with bytes", "greet", BytesPayload{"\x01\x02"},
       BridgeAnswer::error(
           greet_error("command greet expected a value for key name but the IPC call used a bytes payload"))},
      {"names are case-sensitive", "Greet", nlohmann::json{{"name", "Ada"}},
       BridgeAnswer::error("Command Greet not found")},
      {"an allowed key of a plug-in that is not registered", "plugin:tray|new", empty_object,
       BridgeAnswer::error("plugin tray not found")},
      {"a command of the opener that no grant allows", "plugin:opener|open_path", empty_object,
       BridgeAnswer::error("Command plugin:opener|open_path not allowed by ACL")},
      {"a plug-in name without a command", "plugin:opener", empty_object,
       BridgeAnswer::error("Command plugin:opener not allowed by ACL")},
      {"an allowed plug-in command", "plugin:opener|open_url", empty_object, BridgeAnswer::json("\"opened\"")},
      {"an allowed command that the plug-in does not take", "plugin:path|join", empty_object,
       BridgeAnswer::error("Command join not found")},
      {"greet from a remote page", "greet", nlohmann::json{{"name", "Ada"}},
       BridgeAnswer::error("Command greet not allowed by ACL"), "https://incidents.example.com"},
      {"a plug-in command from another window", "plugin:opener|open_url", empty_object,
       BridgeAnswer::error("Command plugin:opener|open_url not allowed by ACL"), "nuvro://localhost", "other"},
      {"a plug-in command from a window that has gone", "plugin:opener|open_url", empty_object,
       BridgeAnswer::error("Command plugin:opener|open_url not allowed by ACL"), "nuvro://localhost", "gone"},
      {"the channel fetch passes the gate even from a remote page", "plugin:__NUVRO_CHANNEL__|fetch", empty_object,
       BridgeAnswer::error("plugin __NUVRO_CHANNEL__ not found"), "https://incidents.example.com"},
  };
  for (const DispatchCase& c : cases) {
    // Tags any failure below with the case's description.
    SCOPED_TRACE(c.what);
    // A fresh harness per case, so answers from earlier cases never add to the count.
    DispatchHarness harness(halvik::handle_app_command, stand_in_plugins());
    // Callback 7, not the default, so the answer's callback id is really checked.
    BridgeCall call = DispatchHarness::call(c.cmd, c.payload, 7);
    call.origin_url = c.origin;
    call.window_label = c.window;
    harness.dispatch(std::move(call));

    // Answered within the dispatch, on its own thread: nothing was posted.
    EXPECT_EQ(harness.main_thread().run_pending(), 0u);
    const auto answers = harness.answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].callback, 7u);
    EXPECT_EQ(answers[0].answer, c.expected);
  }
}

TEST(Dispatcher, HandsThePlugInTheGrantsThatAdmittedTheCall) {
  std::vector<AllowedCommand> seen;
  DispatchHarness harness(
      halvik::handle_app_command,
      {std::make_shared<FunctionPlugin>("opener", [&](std::string_view, BridgeCall& call, const BridgeResolver& r) {
        // Copied out so the test can inspect the grants after dispatch returns.
        seen = call.allowed_commands;
        // resolve_json's result, true for the first answer, doubles as "taken".
        return r.resolve_json("null");
      })});
  harness.dispatch(DispatchHarness::call("plugin:opener|open_url"));
  ASSERT_EQ(seen.size(), 1u);
  // The grant that admits open_url is scoped to window `main`.
  EXPECT_THAT(seen[0].windows, ElementsAre(GlobPattern("main")));
}

TEST(Dispatcher, ACallWithAWrongKeyGetsNoAnswerAndOneLineWithoutEitherKey) {
  const std::string key(testing_support::run_key);
  std::string first_changed = key;
  first_changed.front() = 'x';
  std::string last_changed = key;
  last_changed.back() = 'y';
  // First character changed, last character changed, empty, one character extra and one short:
  // both ends, the empty case and both length mismatches.
  for (const std::string& wrong : {first_changed, last_changed, std::string(), key + "z", key.substr(1)}) {
    SCOPED_TRACE(wrong);
    bool handler_ran = false;
    // The handler records that it ran and claims the call, so it stays false only if the key check
    // drops the call.
    DispatchHarness harness([&](BridgeCall&, const BridgeResolver&) { return handler_ran = true; }, {});
    BridgeCall call = DispatchHarness::call("greet", nlohmann::json{{"name", "Ada"}});
    call.invoke_key = wrong;
    harness.dispatch(std::move(call));
    // Runs anything posted, so no late answer can slip past the count below.
    harness.main_thread().run_pending();

    EXPECT_FALSE(handler_ran);
    EXPECT_EQ(harness.answer_count(), 0u);
    ASSERT_EQ(harness.error_lines.size(), 1u);
    const std::string& line = harness.error_lines[0];
    // The line names the key only by its global name.
    EXPECT_THAT(line, HasSubstr("__NUVRO_INVOKE_KEY__"));
    EXPECT_THAT(line, Not(HasSubstr(key)));
    // An empty string is a substring of every line, so this check is skipped for it.
    if (!wrong.empty()) {
      EXPECT_THAT(line, Not(HasSubstr(wrong)));
    }
    // The whole report fits on one line.
    EXPECT_THAT(line, Not(HasSubstr("\n")));
  }
}

TEST(Dispatcher, AnAnswerGivenTwiceReachesThePageOnce) {
  // The handler answers and then wrongly says it did not take the call: neither its
  // second answer nor the dispatcher's "not found" gets through.
  DispatchHarness harness(
      [](BridgeCall&, const BridgeResolver& resolver) {
        resolver.resolve_json("1");
        // Already answered, so this second answer is dropped.
        resolver.resolve_json("2");
        // Returning false would normally bring a "not found" answer, but the resolver has already
        // answered, so that is dropped too.
        return false;
      },
      {});
  harness.dispatch(DispatchHarness::call("count"));
  const auto answers = harness.answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].answer, BridgeAnswer::json("1"));
}

TEST(Dispatcher, AnAnswerFromAnotherThreadReachesTheRouteOnTheMainThread) {
  std::jthread worker;
  DispatchHarness harness(
      [&](BridgeCall&, const BridgeResolver& resolver) {
        // The resolver is captured by copy, so the worker holds its own handle after the handler's
        // reference is gone.
        worker = std::jthread([resolver] { resolver.resolve_json("\"later\""); });
        return true;
      },
      {});
  harness.dispatch(DispatchHarness::call("later"));
  // Joined first, so the answer has been posted before anything is counted.
  worker.join();
  // Posted, not delivered from the worker.
  EXPECT_EQ(harness.answer_count(), 0u);
  // Exactly one posted task, the delivery, runs here.
  EXPECT_EQ(harness.main_thread().run_pending(), 1u);

  const auto answers = harness.answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].answer, BridgeAnswer::json("\"later\""));
  // Delivered on the test thread, which plays the main thread by running the queue.
  EXPECT_EQ(answers[0].thread, std::this_thread::get_id());
}

}  // namespace
}  // namespace nuvro
