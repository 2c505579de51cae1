/*
 * Tests EventTarget reading and matching, then drives EventPlugin through call_plugin. The
 * fixture's runner records each (web view, script) pair instead of running it. Listener numbers
 * count from 1 in call order across all web views. Expected scripts are built with the same
 * event_scripts functions, so the tests check which page runs which listeners rather than the
 * exact script text.
 */
#include "bridge/plugins/event_plugin.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bridge/plugins/event_scripts.hpp"
#include "bridge/plugins/tests/call_plugin.hpp"

namespace nuvro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing_support::call_plugin;
using Kind = EventTarget::Kind;
using json = nlohmann::json;

// The label defaults to empty for the kinds that carry none.
EventTarget target(Kind kind, std::string label = "") { return {kind, std::move(label)}; }

// Each case pairs a JSON value with either the target it reads as or the exact error text.
TEST(EventTarget, ReadsTheTaggedFormAndSaysWhatIsWrong) {
  const struct {
    json value;
    ArgResult<EventTarget> read;
  } cases[] = {
      {{{"kind", "Any"}}, target(Kind::any)},
      {{{"kind", "App"}, {"label", "ignored"}}, target(Kind::app)},
      {{{"kind", "AnyLabel"}, {"label", "main"}}, target(Kind::any_label, "main")},
      {{{"kind", "Window"}, {"label", "main"}}, target(Kind::window, "main")},
      {{{"kind", "Webview"}, {"label", "main"}}, target(Kind::webview, "main")},
      {{{"kind", "WebviewWindow"}, {"label", "main"}}, target(Kind::webview_window, "main")},
      {"main", std::unexpected("invalid type: string \"main\", expected internally tagged enum EventTarget")},
      {json::object(), std::unexpected("missing field `kind`")},
      {{{"kind", "window"}, {"label", "main"}},
       std::unexpected("unknown variant `window`, expected one of `Any`, `AnyLabel`, `App`, `Window`, `Webview`, "
                       "`WebviewWindow`")},
      {{{"kind", "Window"}}, std::unexpected("missing field `label`")},
      {{{"kind", "Window"}, {"label", 1}}, std::unexpected("invalid type: integer `1`, expected a string")},
  };
  // ArgResult equality compares both the target values and the error texts.
  for (const auto& c : cases) EXPECT_EQ(ArgReader<EventTarget>::read(c.value), c.read) << c.value.dump();
}

// Each case states whether a listener aimed at `listener` hears an event sent to `sent`.
TEST(EventTarget, WhoHearsWhat) {
  const struct {
    EventTarget listener;
    EventTarget sent;
    bool heard;
  } cases[] = {
      {target(Kind::any), target(Kind::window, "main"), true},
      {target(Kind::window, "main"), target(Kind::any), true},
      {target(Kind::app), target(Kind::app), true},
      {target(Kind::app), target(Kind::window, "main"), false},
      {target(Kind::window, "main"), target(Kind::app), false},
      {target(Kind::any_label, "main"), target(Kind::webview, "main"), true},
      {target(Kind::webview, "main"), target(Kind::any_label, "main"), true},
      {target(Kind::any_label, "main"), target(Kind::window, "other"), false},
      {target(Kind::window, "main"), target(Kind::window, "main"), true},
      {target(Kind::window, "main"), target(Kind::window, "other"), false},
      {target(Kind::window, "main"), target(Kind::webview, "main"), false},
      {target(Kind::webview_window, "main"), target(Kind::window, "main"), true},
      {target(Kind::webview, "main"), target(Kind::webview_window, "main"), true},
  };
  // The kinds print as their enum numbers so that a failing case can be identified.
  for (const auto& c : cases) {
    EXPECT_EQ(hears(c.listener, c.sent), c.heard)
        << static_cast<int>(c.listener.kind) << c.listener.label << " / " << static_cast<int>(c.sent.kind)
        << c.sent.label;
  }
}

class EventPluginTest : public testing::Test {
 protected:
  // The placeholders sit in an arbitrary call, so a filled-in listener script is easy to compare.
  static constexpr std::string_view listener_template =
      "record(__TEMPLATE_event__, __TEMPLATE_listener_id__, __TEMPLATE_handler_id__);";
  struct RunScript {
    std::string webview;
    std::string script;
    bool operator==(const RunScript&) const = default;
  };
  // The scripts the plug-in asked to run, in call order.
  std::vector<RunScript> scripts;
  EventPlugin events{[this](std::string_view webview, std::string script) {
                       scripts.push_back({std::string(webview), std::move(script)});
                     },
                     {"/* event */", std::string(listener_template)}};

  std::optional<BridgeAnswer> send(std::string_view command, json payload, std::string webview = "main") {
    return call_plugin(events, command, std::move(payload), {}, std::move(webview)).answer;
  }
  // Reads the listener number from the JSON body of the answer to listen.
  std::uint32_t listen(std::string_view event, json target, std::uint32_t handler, std::string webview = "main") {
    const auto answer = send("listen", {{"event", event}, {"target", target}, {"handler", handler}}, webview);
    return json::parse(answer->body).get<std::uint32_t>();
  }
  static json window_target(std::string_view label) { return {{"kind", "Window"}, {"label", label}}; }
};

// The second web view's listener gets number 2, so numbering is shared across pages, not kept per
// page.
TEST_F(EventPluginTest, ListenRecordsTheListenerInTheCallingPageAndAnswersItsNumber) {
  EXPECT_EQ(listen("ping", {{"kind", "Any"}}, 41), 1u);
  EXPECT_EQ(listen("ping", {{"kind", "Any"}}, 42, "second"), 2u);
  // Each registration script runs only in the page that called listen.
  EXPECT_THAT(scripts, ElementsAre(RunScript{"main", register_listener_script(listener_template, "ping", 1, 41)},
                                   RunScript{"second", register_listener_script(listener_template, "ping", 2, 42)}));
}

TEST_F(EventPluginTest, EmitRunsEachPagesListenersOfTheEventOnce) {
  // In page main, listener 1 is ping for Any, listener 2 is ping for window main and listener 3 is
  // pong. In page second, listener 4 is ping.
  listen("ping", {{"kind", "Any"}}, 10);
  listen("ping", window_target("main"), 11);
  listen("pong", {{"kind", "Any"}}, 12);
  listen("ping", {{"kind", "Any"}}, 13, "second");
  // The registration scripts are cleared so that only what emit runs is checked.
  scripts.clear();

  EXPECT_EQ(send("emit", {{"event", "ping"}, {"payload", {{"n", 1}}}}), BridgeAnswer::json("null"));
  // The listener aimed at window main hears the emit as well, since an emit hears like Any. Pong's
  // listener 3 is left out.
  const std::uint32_t main_ids[] = {1, 2};
  const std::uint32_t second_ids[] = {4};
  // Each page gets one script, listing together all its listeners for the event.
  EXPECT_THAT(scripts, ElementsAre(RunScript{"main", run_listeners_script("ping", {{"n", 1}}, main_ids)},
                                   RunScript{"second", run_listeners_script("ping", {{"n", 1}}, second_ids)}));
}

// The listener aimed at "other" lives in page main, so main gets the script. The target only
// filters which listeners run.
TEST_F(EventPluginTest, EmitToReachesOnlyListenersThatHearTheTarget) {
  listen("ping", window_target("main"), 10);
  listen("ping", window_target("other"), 11);
  scripts.clear();

  EXPECT_EQ(send("emit_to", {{"target", window_target("other")}, {"event", "ping"}}), BridgeAnswer::json("null"));
  const std::uint32_t ids[] = {2};
  // With no payload in the call, the listeners receive null.
  EXPECT_THAT(scripts, ElementsAre(RunScript{"main", run_listeners_script("ping", nullptr, ids)}));
}

TEST_F(EventPluginTest, UnlistenedListenersHearNothing) {
  const std::uint32_t id = listen("ping", {{"kind", "Any"}}, 10);
  // An unlisten naming a different event still answers null.
  EXPECT_EQ(send("unlisten", {{"event", "pong"}, {"eventId", id}}), BridgeAnswer::json("null"));
  EXPECT_EQ(send("unlisten", {{"event", "ping"}, {"eventId", id}}), BridgeAnswer::json("null"));
  scripts.clear();
  send("emit", {{"event", "ping"}});
  // With no listener left for the event, no script is sent to any page.
  EXPECT_THAT(scripts, IsEmpty());
}

TEST_F(EventPluginTest, WindowEventsReachListenersOfThatWindow) {
  listen("nuvro://resize", window_target("main"), 10);
  listen("nuvro://resize", {{"kind", "Any"}}, 11);
  listen("nuvro://resize", window_target("other"), 12);
  scripts.clear();

  // Listener 1 (window main) and listener 2 (Any) hear the event; listener 3 (window other) does
  // not. Both are in page main.
  events.emit_window_event("main", "nuvro://resize", {{"width", 1000}, {"height", 700}});
  const std::uint32_t ids[] = {1, 2};
  EXPECT_THAT(scripts, ElementsAre(RunScript{
                           "main", run_listeners_script("nuvro://resize", {{"width", 1000}, {"height", 700}}, ids)}));
}

// has_window_listener is stricter than hears. An Any listener, a Webview listener labelled main
// and a listener for another window all leave it false.
TEST_F(EventPluginTest, OnlyAListenerAimedAtTheWindowCanHoldItsClose) {
  listen("nuvro://close-requested", {{"kind", "Any"}}, 10);
  listen("nuvro://close-requested", {{"kind", "Webview"}, {"label", "main"}}, 11);
  listen("nuvro://close-requested", window_target("other"), 12);
  EXPECT_FALSE(events.has_window_listener("main", "nuvro://close-requested"));

  // AnyLabel "main" counts as aimed at the window itself.
  const std::uint32_t id = listen("nuvro://close-requested", {{"kind", "AnyLabel"}, {"label", "main"}}, 13);
  EXPECT_TRUE(events.has_window_listener("main", "nuvro://close-requested"));
  send("unlisten", {{"event", "nuvro://close-requested"}, {"eventId", id}});
  EXPECT_FALSE(events.has_window_listener("main", "nuvro://close-requested"));
}

// Each case names a missing or wrongly typed argument and the exact error message that comes back.
TEST_F(EventPluginTest, BadArgumentsAreAnsweredAndChangeNothing) {
  const struct {
    std::string_view command;
    json payload;
    std::string_view message;
  } cases[] = {
      {"listen", {{"event", "ping"}, {"target", {{"kind", "Any"}}}},
       "invalid args `handler` for command `listen`: command listen missing required key handler"},
      {"listen", {{"event", "ping"}, {"target", "main"}, {"handler", 1}},
       "invalid args `target` for command `listen`: invalid type: string \"main\", expected internally tagged enum "
       "EventTarget"},
      {"unlisten", {{"event", "ping"}, {"eventId", -1}},
       "invalid args `eventId` for command `unlisten`: invalid value: integer `-1`, expected u32"},
      {"emit", {{"payload", 1}}, "invalid args `event` for command `emit`: command emit missing required key event"},
      {"emit_to", {{"event", "ping"}},
       "invalid args `target` for command `emit_to`: command emit_to missing required key target"},
  };
  for (const auto& c : cases) EXPECT_EQ(send(c.command, c.payload), BridgeAnswer::error(c.message)) << c.command;
  // No listener was recorded and nothing was emitted by the bad calls.
  EXPECT_THAT(scripts, IsEmpty());
  // Command names are case-sensitive.
  EXPECT_FALSE(call_plugin(events, "Listen").taken);
}

}  // namespace
}  // namespace nuvro
