/*
 * Tests that reading a global scope or a command scope from a capability set turns its JSON
 * entries into a plug-in's entry type, and that the converted lists are cached and shared. A
 * cached read hands back the same lists object, even under parallel reads, while a failed
 * conversion is not kept. The global counter of UrlEntry conversions lets each test show how many
 * entries were actually converted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "capability/build_capability_set.hpp"
#include "capability/read_command_scope.hpp"
#include "capability/read_global_scope.hpp"

namespace nuvro {
namespace {

using testing::ElementsAre;

// Counts every UrlEntry::from_scope_value call; being global, it is reset in SetUp and at the
// start of the one command-scope test that has no fixture.
std::atomic<int> url_conversions = 0;

// A plug-in's entry type: an object with a text member `url`.
struct UrlEntry {
  std::string url;

  // Called once per scope entry when a scope is converted for this type; it fails unless the value
  // is an object with a string `url`, and the message carries the dumped value.
  static Result<UrlEntry> from_scope_value(const nlohmann::json& value) {
    ++url_conversions;
    if (!value.is_object() || !value.contains("url") || !value.at("url").is_string()) {
      return fail("scope entry has no url: " + value.dump());
    }
    return UrlEntry{value.at("url").get<std::string>()};
  }
  friend bool operator==(const UrlEntry&, const UrlEntry&) = default;
};

// Another plug-in's entry type reading the same values.
struct PathEntry {
  std::string path;

  // The opener scope's entries carry `url`, not `path`, so converting them to this type fails at
  // the first entry.
  static Result<PathEntry> from_scope_value(const nlohmann::json& value) {
    if (!value.is_object() || !value.contains("path")) return fail("scope entry has no path: " + value.dump());
    return PathEntry{value.at("path").get<std::string>()};
  }
};

// An allowed-command entry with nothing set but its scope id; nullopt stands for an entry without
// a command scope.
AllowedCommand with_scope_id(std::optional<std::uint64_t> scope_id) {
  AllowedCommand entry;
  entry.scope_id = scope_id;
  return entry;
}

// url("x") gives {"url":"x"}, the shape UrlEntry accepts.
nlohmann::json url(const char* pattern) { return nlohmann::json{{"url", pattern}}; }

class ReadScopeTest : public testing::Test {
 protected:
  // The counter is reset before building, so each test counts only its own conversions; the ASSERT
  // ends the test if the program's manifests fail to build.
  void SetUp() override {
    url_conversions = 0;
    auto built = build_capability_set();
    ASSERT_TRUE(built) << built.error().message;
    capabilities.emplace(std::move(*built));
  }
  std::optional<CapabilitySet> capabilities;
};

// The opener scope has four allow entries, so the first read converts four values, and the second
// read converts none and returns the same lists object.
TEST_F(ReadScopeTest, OpenerScopeConvertsOnceAndIsShared) {
  auto first = read_global_scope<UrlEntry>(*capabilities, "opener");
  ASSERT_TRUE(first) << first.error().message;
  EXPECT_THAT((*first)->allow,
              ElementsAre(UrlEntry{"mailto:*"}, UrlEntry{"tel:*"}, UrlEntry{"http://*"}, UrlEntry{"https://*"}));
  EXPECT_TRUE((*first)->deny.empty());
  EXPECT_EQ(url_conversions, 4);

  auto second = read_global_scope<UrlEntry>(*capabilities, "opener");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->get(), first->get());
  EXPECT_EQ(url_conversions, 4);
}

TEST_F(ReadScopeTest, MissingScopeReadsEmpty) {
  // Neither name has a global scope in the built set; reading one gives empty allow and deny lists
  // rather than a failure.
  for (std::string_view name : {std::string_view("path"), app_scope_key}) {
    auto scope = read_global_scope<UrlEntry>(*capabilities, name);
    ASSERT_TRUE(scope) << name;
    EXPECT_TRUE((*scope)->allow.empty());
    EXPECT_TRUE((*scope)->deny.empty());
  }
}

// Each attempt fails again on the first entry with the same message, so the failure was not
// cached; the UrlEntry read afterwards still succeeds.
TEST_F(ReadScopeTest, FailedConversionIsNotCached) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto scope = read_global_scope<PathEntry>(*capabilities, "opener");
    ASSERT_FALSE(scope);
    EXPECT_EQ(scope.error().message, R"(scope entry has no path: {"url":"mailto:*"})");
  }
  // The failure of one entry type leaves the other's lists alone.
  EXPECT_TRUE(read_global_scope<UrlEntry>(*capabilities, "opener"));
}

// Eight threads read the same scope at once; the jthreads join at the end of the block, so every
// slot is filled before the checks, and a count of four shows one conversion served all of them.
TEST_F(ReadScopeTest, ParallelReadsConvertOnce) {
  std::vector<const ScopeLists<UrlEntry>*> seen(8);
  {
    std::vector<std::jthread> readers;
    for (auto& slot : seen) {
      readers.emplace_back([&] { slot = read_global_scope<UrlEntry>(*capabilities, "opener").value().get(); });
    }
  }
  EXPECT_EQ(url_conversions, 4);
  for (const auto* lists : seen) EXPECT_EQ(lists, seen.front());
}

// Two plug-ins that use one entry type each get their own scope.
TEST(ReadGlobalScopeShapeTest, CacheKeepsPluginsApart) {
  // The fifth constructor argument holds the global scopes by name; each name keeps its own
  // converted lists though both use UrlEntry.
  const CapabilitySet capabilities(
      {}, {}, {}, {}, {{"first", Scope{{url("https://a/*")}, {}}}, {"second", Scope{{url("https://b/*")}, {}}}}, false);
  auto first = read_global_scope<UrlEntry>(capabilities, "first");
  auto second = read_global_scope<UrlEntry>(capabilities, "second");
  ASSERT_TRUE(first && second);
  EXPECT_THAT((*first)->allow, ElementsAre(UrlEntry{"https://a/*"}));
  EXPECT_THAT((*second)->allow, ElementsAre(UrlEntry{"https://b/*"}));
}

TEST(ReadCommandScopeTest, ReadsTheScopesOfTheMatchedEntriesOnce) {
  url_conversions = 0;
  // The fourth argument maps scope ids to scopes: id 7 has one allow and one deny entry, id 9 has
  // one allow entry.
  const CapabilitySet capabilities(
      {}, {}, {},
      {{7, Scope{{url("https://a/*")}, {url("https://a/private/*")}}}, {9, Scope{{url("https://b/*")}, {}}}}, {},
      false);
  // The result follows the order of the entries and skips the one without an id: scope 9, then
  // scope 7. That converts 1 + 2 = 3 entries, and the second read adds none.
  const std::vector<AllowedCommand> matched = {with_scope_id(9), with_scope_id(std::nullopt), with_scope_id(7)};
  auto scopes = read_command_scope<UrlEntry>(capabilities, matched);
  ASSERT_TRUE(scopes) << scopes.error().message;
  ASSERT_EQ(scopes->size(), 2u);
  EXPECT_THAT((*scopes)[0]->allow, ElementsAre(UrlEntry{"https://b/*"}));
  EXPECT_THAT((*scopes)[1]->deny, ElementsAre(UrlEntry{"https://a/private/*"}));

  auto again = read_command_scope<UrlEntry>(capabilities, matched);
  ASSERT_TRUE(again);
  EXPECT_EQ((*again)[0].get(), (*scopes)[0].get());
  EXPECT_EQ(url_conversions, 3);

  // No scope has id 8, so the read fails.
  EXPECT_FALSE(read_command_scope<UrlEntry>(capabilities, std::vector{with_scope_id(8)}));
}

TEST_F(ReadScopeTest, EntriesWithoutScopeIdsHaveNoCommandScope) {
  // The opener's open_url entries carry no scope id, so no command scope is read for them.
  const auto& entries = capabilities->allowed_commands().at("plugin:opener|open_url");
  auto scopes = read_command_scope<UrlEntry>(*capabilities, entries);
  ASSERT_TRUE(scopes);
  EXPECT_TRUE(scopes->empty());
}

}  // namespace
}  // namespace nuvro
