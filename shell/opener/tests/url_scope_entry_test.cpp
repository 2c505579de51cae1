/*
 * Checks how UrlScopeEntry reads a scope value and how it matches. A parameterised suite reads
 * JSON entries through from_scope_value and matches each one against a single https URL, so the
 * outcome depends only on the kind and the `app` condition. Two loops check that glob patterns
 * must cover the whole URL, and that values from_scope_value cannot read are refused.
 */
#include "opener/url_scope_entry.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace nuvro {
namespace {

using nlohmann::json;

struct EntryCase {
  std::string name;
  json value;
  // The program the URL would be opened with; nullopt means no program was named.
  std::optional<std::string> with;
  bool matches_https;
};

class UrlScopeEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(UrlScopeEntryTest, ProgramConditionDecides) {
  Result<UrlScopeEntry> entry = UrlScopeEntry::from_scope_value(GetParam().value);
  ASSERT_TRUE(entry) << entry.error().message;
  EXPECT_EQ(entry->matches_url("https://halvik.test/", GetParam().with), GetParam().matches_https);
}

const json https = {{"url", "https://*"}};
json with_app(json app) {
  json entry = https;
  entry["app"] = std::move(app);
  return entry;
}

// Without `app`, an entry accepts only the case where no program is named. `true` accepts both
// cases and `false` accepts neither. A string accepts only that exact name, so "Firefox" differs
// from "firefox". A path entry never matches, and `url` wins when both keys are present.
INSTANTIATE_TEST_SUITE_P(Scope, UrlScopeEntryTest,
                         ::testing::Values(EntryCase{"NoConditionNoProgram", https, std::nullopt, true},
                                           EntryCase{"NoConditionWithProgram", https, "firefox", false},
                                           EntryCase{"TrueNoProgram", with_app(true), std::nullopt, true},
                                           EntryCase{"TrueWithProgram", with_app(true), "firefox", true},
                                           EntryCase{"FalseNoProgram", with_app(false), std::nullopt, false},
                                           EntryCase{"FalseWithProgram", with_app(false), "firefox", false},
                                           EntryCase{"NamedSame", with_app("firefox"), "firefox", true},
                                           EntryCase{"NamedOther", with_app("firefox"), "Firefox", false},
                                           EntryCase{"NamedNoProgram", with_app("firefox"), std::nullopt, false},
                                           EntryCase{"PathEntry", json{{"path", "*"}}, std::nullopt, false},
                                           EntryCase{"UrlBeforePath", json{{"url", "https://*"}, {"path", "*"}},
                                                     std::nullopt, true}),
                         [](const auto& info) { return info.param.name; });

TEST(Scope, GlobPatternsMatchTheWholeUrl) {
  struct Case {
    const char* pattern;
    const char* url;
    bool matches;
  };
  for (const Case& c : {Case{"https://*", "https://", true}, Case{"https://*", "https://a/b/c", true},
                        Case{"https://*", "http://a", false}, Case{"http://*", "https://a", false},
                        Case{"https://*", "HTTPS://a", false}, Case{"https://*.test/*", "https://a.test/x", true},
                        Case{"https://*.test", "https://a.test/x", false}, Case{"tel:?", "tel:1", true},
                        Case{"tel:[0-9]*", "tel:+1", false}, Case{"tel:[!+]*", "tel:1", true},
                        Case{"mailto:*", "mailto:.hidden@x", true}}) {
    const UrlScopeEntry entry{UrlScopeEntry::Kind::url, c.pattern};
    EXPECT_EQ(entry.matches_url(c.url, std::nullopt), c.matches) << c.pattern << " against " << c.url;
  }
}

TEST(Scope, RefusesEntriesItCannotRead) {
  // These are refused in turn: a bare string that is not an object, an empty object, a null `url`,
  // an `app` with no pattern, and an `app` that is a number.
  for (const json& value : {json("https://*"), json::object(), json{{"url", nullptr}}, json{{"app", true}},
                            json{{"url", "https://*"}, {"app", 1}}}) {
    EXPECT_FALSE(UrlScopeEntry::from_scope_value(value)) << value.dump();
  }
}

}  // namespace
}  // namespace nuvro
