/*
 * Drives run_open_url with a FakeOpenerSystem and checks both the bridge answer and what reached
 * the system. The cases cover the program's built-in capability set and hand-built opener scopes
 * with allow and deny entries and program conditions. They also cover the refusal of control
 * characters in addresses under any scope, and command scopes tied to the grant that admitted the
 * call. Argument errors, refusals and system failures all come back as error answers, and a
 * refused call never reaches the system.
 */
#include "opener/open_url_command.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "capability/build_capability_set.hpp"
#include "fake_opener_system.hpp"

namespace nuvro {
namespace {

using testing::FakeOpenerSystem;
using Opened = FakeOpenerSystem::Opened;
using nlohmann::json;

// One parameterised case: the payload sent, the exact answer expected, and the open requests the
// system must have seen, which is empty when the call is refused.
struct OpenUrlCase {
  std::string name;
  BridgePayload payload;
  BridgeAnswer answer;
  std::vector<Opened> opened;
};

// Refusals and argument errors alike are plain error answers carrying the text.
BridgeAnswer refused(const std::string& text) { return BridgeAnswer::error(text); }
// Builds a call under the opener's open_url command name. allowed defaults to no grants, so only
// the global scope can admit the call.
BridgeCall call_with(BridgePayload payload, std::vector<AllowedCommand> allowed = {}) {
  BridgeCall call;
  call.cmd = "plugin:opener|open_url";
  call.payload = std::move(payload);
  call.allowed_commands = std::move(allowed);
  return call;
}
const BridgeAnswer done = BridgeAnswer::json("null");
// The record expected when a URL goes to the default handler with no program.
Opened by_default(std::string url) { return {"default", std::move(url), std::nullopt}; }

// The program's own scope: mailto:*, tel:*, http://*, https://*.
class ProgramScopeTest : public ::testing::TestWithParam<OpenUrlCase> {};

TEST_P(ProgramScopeTest, AnswersAndOpens) {
  // Built on first use and shared by every case. A build failure throws, so the cases fail instead
  // of running without capabilities.
  static const auto capabilities = [] {
    auto built = build_capability_set();
    if (!built) throw std::runtime_error(built.error().message);
    return std::make_shared<const CapabilitySet>(std::move(*built));
  }();
  FakeOpenerSystem system;
  const OpenUrlCase& c = GetParam();
  EXPECT_EQ(run_open_url(capabilities.get(), call_with(c.payload), system), c.answer);
  EXPECT_EQ(system.opened(), c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    OpenUrl, ProgramScopeTest,
    ::testing::Values(
        OpenUrlCase{"Mailto", json{{"url", "mailto:help@halvik.test"}}, done, {by_default("mailto:help@halvik.test")}},
        OpenUrlCase{"Tel", json{{"url", "tel:+255700000000"}}, done, {by_default("tel:+255700000000")}},
        OpenUrlCase{"Http", json{{"url", "http://halvik.test/a"}}, done, {by_default("http://halvik.test/a")}},
        OpenUrlCase{
            "Https", json{{"url", "https://halvik.test/a?b#c"}}, done, {by_default("https://halvik.test/a?b#c")}},
        OpenUrlCase{"SchemeAlone", json{{"url", "https://"}}, done, {by_default("https://")}},
        OpenUrlCase{"NullWithIsNoProgram",
                    json{{"url", "https://halvik.test/"}, {"with", nullptr}},
                    done,
                    {by_default("https://halvik.test/")}},
        OpenUrlCase{"UpperCaseScheme",
                    json{{"url", "HTTPS://halvik.test/"}},
                    refused("Not allowed to open url HTTPS://halvik.test/"),
                    {}},
        OpenUrlCase{"HttpPatternIsNotHttps",
                    json{{"url", "http:halvik.test"}},
                    refused("Not allowed to open url http:halvik.test"),
                    {}},
        OpenUrlCase{
            "File", json{{"url", "file:///etc/passwd"}}, refused("Not allowed to open url file:///etc/passwd"), {}},
        OpenUrlCase{
            "Script", json{{"url", "javascript:alert(1)"}}, refused("Not allowed to open url javascript:alert(1)"), {}},
        OpenUrlCase{"LeadingBlank",
                    json{{"url", " https://halvik.test/"}},
                    refused("Not allowed to open url  https://halvik.test/"),
                    {}},
        OpenUrlCase{"LineBreakBeforeAnotherAddress",
                    json{{"url", "http://x\nfile:///etc/passwd"}},
                    refused("Not allowed to open url http://x\nfile:///etc/passwd"),
                    {}},
        OpenUrlCase{"WithProgram",
                    json{{"url", "https://halvik.test/"}, {"with", "firefox"}},
                    refused("Not allowed to open url https://halvik.test/ with firefox"),
                    {}},
        OpenUrlCase{"WithInAppBrowser",
                    json{{"url", "https://halvik.test/"}, {"with", "inAppBrowser"}},
                    refused("Not allowed to open url https://halvik.test/ with inAppBrowser"),
                    {}},
        OpenUrlCase{"MissingUrl",
                    json::object(),
                    refused("invalid args `url` for command `open_url`: command open_url missing required key url"),
                    {}},
        OpenUrlCase{"UrlNotText",
                    json{{"url", 5}},
                    refused("invalid args `url` for command `open_url`: invalid type: integer `5`, expected a string"),
                    {}},
        OpenUrlCase{"BytesPayload",
                    BytesPayload{"https://halvik.test/"},
                    refused("invalid args `url` for command `open_url`: command open_url expected a value for key url "
                            "but the IPC call used a bytes payload"),
                    {}},
        OpenUrlCase{"WithNotText",
                    json{{"url", "https://halvik.test/"}, {"with", true}},
                    refused("invalid args `with` for command `open_url`: invalid type: boolean `true`, expected a "
                            "string"),
                    {}}),
    [](const auto& info) { return info.param.name; });

// A failure reported by the system is passed through unchanged as the error text.
TEST(OpenUrl, AnswersTheSystemsFailure) {
  auto capabilities = build_capability_set();
  ASSERT_TRUE(capabilities);
  FakeOpenerSystem system;
  system.fail_opening_with("No application is registered as handling this file");
  EXPECT_EQ(run_open_url(&*capabilities, call_with(json{{"url", "https://halvik.test/"}}), system),
            refused("No application is registered as handling this file"));
}

// A null capability set allows nothing, and the refusal is answered without touching the system.
TEST(OpenUrl, RefusesEveryUrlWithoutCapabilities) {
  FakeOpenerSystem system;
  EXPECT_EQ(run_open_url(nullptr, call_with(json{{"url", "https://halvik.test/"}}), system),
            refused("Not allowed to open url https://halvik.test/"));
  EXPECT_TRUE(system.opened().empty());
}

// Scopes with program conditions and deny entries, as other programs may grant.
CapabilitySet capabilities_with_opener_scope(Scope scope) {
  // Only the global table gets an entry, keyed by the plug-in name opener. The remaining
  // constructor arguments are empty or false.
  GlobalScopeTable global;
  global.emplace("opener", std::move(scope));
  return CapabilitySet({}, {}, {}, {}, std::move(global), false);
}

// The allow and deny entries form the opener scope; the other fields mean the same as in
// OpenUrlCase.
struct ScopeCase {
  std::string name;
  std::vector<json> allow;
  std::vector<json> deny;
  json payload;
  BridgeAnswer answer;
  std::vector<Opened> opened;
};

class GrantedScopeTest : public ::testing::TestWithParam<ScopeCase> {};

// Deny entries are checked first. An entry matches only when both its url pattern and its app
// condition fit the call.
TEST_P(GrantedScopeTest, DecidesOnDenyThenAllow) {
  const ScopeCase& c = GetParam();
  const CapabilitySet capabilities = capabilities_with_opener_scope(Scope{c.allow, c.deny});
  FakeOpenerSystem system;
  EXPECT_EQ(run_open_url(&capabilities, call_with(c.payload), system), c.answer);
  EXPECT_EQ(system.opened(), c.opened);
}

// app true admits a call that names any program or none.
const json any_https_any_program = {{"url", "https://*"}, {"app", true}};

// Under a granted scope, inAppBrowser opens with the default handler. app false refuses a call
// that names no program. A named app refuses calls naming other programs and calls naming none.
// Path entries never match urls. An entry with neither a url nor a path text turns the call into
// an error that quotes that entry.
INSTANTIATE_TEST_SUITE_P(
    OpenUrl, GrantedScopeTest,
    ::testing::Values(ScopeCase{"DenyWins",
                                {any_https_any_program},
                                {json{{"url", "https://blocked.test/*"}}},
                                json{{"url", "https://blocked.test/x"}},
                                refused("Not allowed to open url https://blocked.test/x"),
                                {}},
                      ScopeCase{"DenyWithConditionSparesOthers",
                                {any_https_any_program},
                                {json{{"url", "https://*"}, {"app", "firefox"}}},
                                json{{"url", "https://halvik.test/"}},
                                done,
                                {by_default("https://halvik.test/")}},
                      ScopeCase{"AnyProgram",
                                {any_https_any_program},
                                {},
                                json{{"url", "https://halvik.test/"}, {"with", "firefox"}},
                                done,
                                {{"program", "https://halvik.test/", "firefox"}}},
                      ScopeCase{"InAppBrowserMeansDefault",
                                {any_https_any_program},
                                {},
                                json{{"url", "https://halvik.test/"}, {"with", "inAppBrowser"}},
                                done,
                                {by_default("https://halvik.test/")}},
                      ScopeCase{"NamedProgram",
                                {json{{"url", "https://*"}, {"app", "firefox"}}},
                                {},
                                json{{"url", "https://halvik.test/"}, {"with", "firefox"}},
                                done,
                                {{"program", "https://halvik.test/", "firefox"}}},
                      ScopeCase{"OtherProgram",
                                {json{{"url", "https://*"}, {"app", "firefox"}}},
                                {},
                                json{{"url", "https://halvik.test/"}, {"with", "chromium"}},
                                refused("Not allowed to open url https://halvik.test/ with chromium"),
                                {}},
                      ScopeCase{"NamedProgramNeedsOne",
                                {json{{"url", "https://*"}, {"app", "firefox"}}},
                                {},
                                json{{"url", "https://halvik.test/"}},
                                refused("Not allowed to open url https://halvik.test/"),
                                {}},
                      ScopeCase{"NoProgramEver",
                                {json{{"url", "https://*"}, {"app", false}}},
                                {},
                                json{{"url", "https://halvik.test/"}},
                                refused("Not allowed to open url https://halvik.test/"),
                                {}},
                      ScopeCase{"PathEntriesNeverMatchUrls",
                                {json{{"path", "*"}}},
                                {},
                                json{{"url", "https://halvik.test/"}},
                                refused("Not allowed to open url https://halvik.test/"),
                                {}},
                      ScopeCase{"BadEntryFailsTheScope",
                                {json{{"url", 7}}},
                                {},
                                json{{"url", "https://halvik.test/"}},
                                refused(R"(opener scope entry has neither a `url` nor a `path` text: {"url":7})"),
                                {}}),
    [](const auto& info) { return info.param.name; });

// Raw addresses are refused for an ASCII control character before any scope is read, even
// under a scope that allows everything; blanks and non-ASCII text are not.
struct RawAddressCase {
  std::string name;
  std::string url;
  // True when the url holds a control character and must be refused.
  bool refused;

  // Prints only the name, so gtest output stays free of raw control characters.
  friend void PrintTo(const RawAddressCase& c, std::ostream* out) { *out << c.name; }
};

class RawAddressTest : public ::testing::TestWithParam<RawAddressCase> {};

TEST_P(RawAddressTest, RefusesControlCharactersWhateverTheScope) {
  const RawAddressCase& c = GetParam();
  // A scope allowing every url with any program, so only the control-character check can refuse.
  const CapabilitySet capabilities = capabilities_with_opener_scope(Scope{{json{{"url", "*"}, {"app", true}}}, {}});
  // Each address is tried with no program and with a program, because the check applies to both
  // and the refusal text differs.
  for (const std::optional<std::string>& with : {std::optional<std::string>(), std::optional<std::string>("firefox")}) {
    json payload{{"url", c.url}};
    if (with) payload["with"] = *with;
    FakeOpenerSystem system;
    const BridgeAnswer answer = run_open_url(&capabilities, call_with(payload), system);
    if (c.refused) {
      EXPECT_EQ(answer, refused("Not allowed to open url " + c.url + (with ? " with " + *with : "")));
      EXPECT_TRUE(system.opened().empty());
    } else {
      EXPECT_EQ(answer, done);
      // An accepted address reaches the system byte for byte, with the program only when one was
      // given.
      EXPECT_EQ(system.opened(), (std::vector<Opened>{{with ? "program" : "default", c.url, with}}));
    }
  }
}

// The cases reach both ends of the control range, 0x1f and DEL 0x7f. The NUL case uses an explicit
// length of 25 so the embedded zero and the x after it survive.
INSTANTIATE_TEST_SUITE_P(
    OpenUrl, RawAddressTest,
    ::testing::Values(RawAddressCase{"LineFeed", "http://x\nfile:///etc/passwd", true},
                      RawAddressCase{"CarriageReturnLineFeed", "https://halvik.test/\r\nfile:///etc/passwd", true},
                      RawAddressCase{"Tab", "https://halvik.test/\tx", true},
                      RawAddressCase{"Nul", std::string("mailto:help@halvik.test\0x", 25), true},
                      RawAddressCase{"Escape", "tel:+255\x1b[2J", true},
                      RawAddressCase{"UnitSeparator", "https://halvik.test/\x1f", true},
                      RawAddressCase{"Delete", "https://halvik.test/\x7f", true},
                      RawAddressCase{"PhoneNumberWithBlanks", "tel:+255 700 000 000", false},
                      RawAddressCase{"TwoMailRecipients", "mailto:help@halvik.test, ops@halvik.test", false},
                      RawAddressCase{"EncodedBlank", "https://halvik.test/a%20b", false},
                      RawAddressCase{"NonAscii", "https://halvik.test/caf\u00e9", false}),
    [](const auto& info) { return info.param.name; });

// Scopes of the grants that admitted the call count, with the global scope's.
TEST(OpenUrl, CommandScopesOfTheCallCountWithTheGlobalScope) {
  // The global scope allows only https. The grant's scope, stored under id 7, adds ftp and denies
  // one https host.
  GlobalScopeTable global;
  global.emplace("opener", Scope{{json{{"url", "https://*"}}}, {}});
  CommandScopeTable command_scopes;
  command_scopes.emplace(7, Scope{{json{{"url", "ftp://*"}}}, {json{{"url", "https://blocked.test/*"}}}});
  const CapabilitySet capabilities({}, {}, {}, std::move(command_scopes), std::move(global), false);
  AllowedCommand granted;
  // This grant ties the call to the command scope stored under the same id.
  granted.scope_id = 7;

  struct Case {
    const char* url;
    BridgeAnswer answer;
  };
  // With the grant, its deny overrides the global allow, and each table's allow admits its own
  // scheme.
  for (const Case& c : {Case{"https://blocked.test/", refused("Not allowed to open url https://blocked.test/")},
                        Case{"https://halvik.test/", done}, Case{"ftp://halvik.test/", done}}) {
    FakeOpenerSystem system;
    EXPECT_EQ(run_open_url(&capabilities, call_with(json{{"url", c.url}}, {granted}), system), c.answer) << c.url;
  }
  // Without the grant, the command scope is not consulted, so ftp falls back to the global scope
  // and is refused.
  FakeOpenerSystem system;
  EXPECT_EQ(run_open_url(&capabilities, call_with(json{{"url", "ftp://halvik.test/"}}), system),
            refused("Not allowed to open url ftp://halvik.test/"));
}

}  // namespace
}  // namespace nuvro
