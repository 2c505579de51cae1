// The routes in a real web view: the page's `invoke` over the scheme and over the
// message channel, large answers, the injected scripts in every frame, and frames
// of another origin.
#include <gtest/gtest.h>

#include <algorithm>

#include "bridge/gtk/tests/bridge_web_view.hpp"
#include "bridge/parse_decimal_u32.hpp"

namespace nuvro::testing {
namespace {

using nlohmann::json;

// The answer expected from `greet`; the large-body test also uses its size, taking the three
// letters of "Ada" out and the 64 MiB name in, to check the length of the large answer.
constexpr std::string_view greeting = "Hello, Ada! This greeting comes from the native side.";

class BridgeRoutes : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = BridgeWebView::open(key_, bridge_);
    ASSERT_TRUE(opened) << opened.error().message;
    view_ = std::move(*opened);
  }

  void load(const std::string& uri) {
    auto loaded = view_->load(uri);
    ASSERT_TRUE(loaded) << loaded.error().message;
  }

  // Uses EXPECT rather than ASSERT, so a failed call is recorded but the test goes on with null
  // JSON, against which its later comparisons fail as well.
  json call(const std::string& body) {
    auto result = view_->call(body);
    EXPECT_TRUE(result) << result.error().message;
    return result ? *result : json();
  }

  bool saw(std::string_view cmd, std::string_view origin_url) const {
    return std::ranges::any_of(bridge_.calls(),
                               [&](const auto& seen) { return seen.cmd == cmd && seen.origin_url == origin_url; });
  }

  // Declared before `bridge_`, which is built from it; members are initialised in declaration
  // order, so moving this below would build the bridge from a string not yet constructed.
  const std::string key_ = "TestKeyTestKeyTestK1";
  StandInBridge bridge_{key_};
  std::unique_ptr<BridgeWebView> view_;
};

// What every document, top or framed and of either origin, must report about the injected scripts;
// it is compared whole, so an extra or missing key fails.
json seen_everywhere() {
  return {{"isNuvro", true},
          {"windowLabel", "main"},
          {"webviewLabel", "main"},
          {"sep", "/"},
          {"delimiter", ":"},
          {"writer", "function"},
          {"postFunctionLeft", false},
          {"invoke", "function"},
          {"pattern", "brownfield"},
          {"listenersFunction", "function"},
          {"eventPlugin", "function"}};
}

TEST_F(BridgeRoutes, SchemeRouteCarriesCallsAndLargeAnswers) {
  load("nuvro://localhost/");
  const json seen = call("return await window.probe.calls()");
  EXPECT_EQ(seen["greet"], json({{"ok", greeting}}));
  EXPECT_EQ(seen["where"], json({{"ok", "nuvro://localhost"}}));
  EXPECT_TRUE(seen["bytesPayload"]["error"].get<std::string>().starts_with("invalid args `name` for command `greet`"))
      << seen["bytesPayload"];
  EXPECT_EQ(seen["big"], json({{"ok", {{"textLength", 20000}}}}));
  EXPECT_EQ(seen["bigBytes"], json({{"ok", {{"arrayBuffer", 5000}, {"bytesValid", true}}}}));
  EXPECT_EQ(bridge_.large_answers_stored(), 0u);
}

// Both forms must carry the JSON content type, the invoke key and decimal callback and error
// numbers; only the form with options adds `x-extra`.
TEST_F(BridgeRoutes, SchemeCallsCarryTheirOwnHeadersOverThoseOfTheOptions) {
  load("nuvro://localhost/");
  const json seen = call("return await window.probe.headers()");
  for (const char* form : {"plain", "withOptions"}) {
    const json& headers = seen[form]["ok"];
    ASSERT_TRUE(headers.is_object()) << form << ": " << seen[form];
    EXPECT_EQ(headers.value("content-type", ""), "application/json") << form;
    EXPECT_EQ(headers.value("nuvro-invoke-key", ""), key_) << form;
    for (const char* number : {"nuvro-callback", "nuvro-error"})
      EXPECT_TRUE(parse_decimal_u32(headers.value(number, "")).has_value()) << form << ": " << headers;
  }
  EXPECT_FALSE(seen["plain"]["ok"].contains("x-extra"));
  EXPECT_EQ(seen["withOptions"]["ok"].value("x-extra", ""), "one");
  // The call's own callback number must be carried, never the "1" this check rules out.
  EXPECT_NE(seen["withOptions"]["ok"].value("nuvro-callback", ""), "1");
}

// `breakScheme` makes the bridge answer invalid JSON over the scheme and null over the channel,
// leaving later calls on the channel, where bytes arrive as a plain array and still nothing is
// stored.
TEST_F(BridgeRoutes, AfterTheSchemeFailsCallsGoOverTheChannelWithLargeAnswersInline) {
  load("nuvro://localhost/");
  EXPECT_EQ(call("return await window.probe.breakScheme()"), json({{"ok", nullptr}}));
  const json seen = call("return await window.probe.calls()");
  EXPECT_EQ(seen["greet"], json({{"ok", greeting}}));
  // The channel reports the posting document, the scheme only its origin.
  EXPECT_EQ(seen["where"], json({{"ok", "nuvro://localhost/"}}));
  EXPECT_TRUE(seen["bytesPayload"]["error"].get<std::string>().starts_with("invalid args `name` for command `greet`"))
      << seen["bytesPayload"];
  EXPECT_EQ(seen["big"], json({{"ok", {{"textLength", 20000}}}}));
  EXPECT_EQ(seen["bigBytes"], json({{"ok", {{"array", 5000}, {"bytesValid", true}}}}));
  EXPECT_EQ(bridge_.large_answers_stored(), 0u);
}

// With the key passed to the page, large answers go over the channel: both `big` and `bigBytes`
// are parked (count 2) and the page fetches each with the channel's fetch command over the scheme,
// hence the bare origin.
TEST_F(BridgeRoutes, ChannelHandsLargeAnswersToASchemeFetch) {
  load("nuvro://localhost/");
  const json seen = call("return await window.probe.unblockedLargeAnswers('" + key_ + "')");
  EXPECT_EQ(seen["big"], json({{"ok", {{"textLength", 20000}}}}));
  EXPECT_EQ(seen["bigBytes"], json({{"ok", {{"arrayBuffer", 5000}, {"bytesValid", true}}}}));
  EXPECT_EQ(bridge_.large_answers_stored(), 2u);
  EXPECT_TRUE(saw("plugin:__NUVRO_CHANNEL__|fetch", "nuvro://localhost"));
}

// Left presses (button 0) inside marked regions are taken, other buttons or triple clicks are not;
// traced through the cases, deep, in-deep and shallow at detail 1 give three drags and in-deep at
// detail 2 one maximize toggle, four commands in all.
TEST_F(BridgeRoutes, MarkedRegionsTurnPressesIntoWindowCommands) {
  load("nuvro://localhost/");
  struct Case {
    std::string id;
    int button;
    int detail;
    bool taken;
  };
  const std::vector<Case> cases{
      {"deep", 0, 1, true},        {"in-deep", 0, 1, true},        {"button-in-deep", 0, 1, false},
      {"in-role", 0, 1, false},    {"shallow", 0, 1, true},        {"in-shallow", 0, 1, false},
      {"in-false", 0, 1, false},   {"plain", 0, 1, false},         {"deep", 2, 1, false},
      {"deep", 0, 3, false},       {"in-deep", 0, 2, true},
  };
  json presses = json::array();
  for (const Case& c : cases) presses.push_back({c.id, c.button, c.detail});
  const json seen = call("return window.probe.press(" + presses.dump() + ")");
  ASSERT_EQ(seen.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(seen[i]["taken"], cases[i].taken) << seen[i];

  const auto count = [&](std::string_view cmd) {
    return std::ranges::count_if(bridge_.calls(), [&](const auto& call) { return call.cmd == cmd; });
  };
  const auto window_commands = [&] {
    return count("plugin:window|start_dragging") + count("plugin:window|internal_toggle_maximize");
  };
  // The window commands reach the bridge asynchronously after the presses return, so the loop is
  // turned until all four have arrived.
  ASSERT_TRUE(iterate_until([&] { return window_commands() == 4; }, 30));
  EXPECT_EQ(count("plugin:window|start_dragging"), 3);
  EXPECT_EQ(count("plugin:window|internal_toggle_maximize"), 1);
}

// Scripts are injected into every frame at document start, so even the other-origin frame reports
// the same values; its calls reach the bridge (seen over both routes) but the local-page gate
// refuses them.
TEST_F(BridgeRoutes, EveryDocumentHasTheScriptsBeforeItsOwnAndAFrameOfAnotherOriginIsRefused) {
  load("nuvro://localhost/frames.html");
  EXPECT_EQ(call("return window.seen"), seen_everywhere());
  const json reports = call("return await window.frameReports");

  const json& local = reports["nuvro://localhost/frame.html"];
  EXPECT_EQ(local["seen"], seen_everywhere());
  EXPECT_EQ(local["overScheme"], json({{"ok", "nuvro://localhost"}}));
  EXPECT_EQ(local["overChannel"], json({{"ok", "nuvro://localhost/frame.html"}}));

  const json& remote = reports["other://localhost/frame.html"];
  EXPECT_EQ(remote["seen"], seen_everywhere());
  EXPECT_EQ(remote["overScheme"], json({{"error", "Command where not allowed by ACL"}}));
  EXPECT_EQ(remote["overChannel"], json({{"error", "Command where not allowed by ACL"}}));
  EXPECT_TRUE(saw("where", "other://localhost"));
  EXPECT_TRUE(saw("where", "other://localhost/frame.html"));
}

TEST_F(BridgeRoutes, SmallCallsAreAnsweredWhileALargeBodyArrives) {
  load("nuvro://localhost/");
  // A 64 MiB name; the page fetch and the small greet start while its body is sent.
  // The small calls wait only for the engine to hand over the large body, about a tenth
  // of the large call; a body read in their way makes them wait more than half of it.
  // A busy machine can stretch one attempt, so up to three are made.
  json took;
  for (int attempt = 0; attempt < 3; ++attempt) {
    took = call("return await window.probe.duringLargeBody(64)");
    ASSERT_EQ(took["largeAnswer"], json({{"textLength", 64 * 1024 * 1024 + greeting.size() - 3}})) << took;
    // A fifth of the large call lies between the tenth expected when small calls only wait for the
    // hand-over and the more-than-half they wait when a body read blocks them.
    const double fifth = took["large"].get<double>() / 5;
    if (took["page"].get<double>() < fifth && took["greet"].get<double>() < fifth) return;
  }
  ADD_FAILURE() << "small calls waited for the large body: " << took;
}

}  // namespace
}  // namespace nuvro::testing
