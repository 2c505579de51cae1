/*
 * Tests that PositionPermissions keeps a yes or no answer for each origin, and that the text
 * returned by remember reads back through from_stored to the same answers. It also checks that
 * unreadable text starts with no answers, and that origin_of reduces a URI to its lowercase
 * scheme, host and port.
 */
#include "window/position_permissions.hpp"

#include <gtest/gtest.h>

#include <string>

namespace nuvro {
namespace {

TEST(PositionPermissions, AnswersSurviveTheirStoredText) {
  PositionPermissions permissions;
  EXPECT_EQ(permissions.choice("nuvro://localhost"), std::nullopt);
  permissions.remember("nuvro://localhost", true);
  // remember returns the whole stored text after each answer, so this second call's text carries
  // both answers, not just this one.
  const std::string stored = permissions.remember("https://example.org", false);

  const PositionPermissions read = PositionPermissions::from_stored(stored);
  EXPECT_EQ(read.choice("nuvro://localhost"), true);
  EXPECT_EQ(read.choice("https://example.org"), false);
  EXPECT_EQ(read.choice("https://example.com"), std::nullopt);
}

TEST(PositionPermissions, TextWithoutAnswersCountsAsNone) {
  // Empty text, broken JSON, an array, and a value that is not a boolean all read as no answers at
  // all.
  for (const char* text : {"", "{ not json", "[\"allow\"]", R"({"nuvro://localhost": "maybe"})"}) {
    PositionPermissions read = PositionPermissions::from_stored(text);
    EXPECT_EQ(read.choice("nuvro://localhost"), std::nullopt) << text;
    // The next answer replaces what could not be read.
    EXPECT_EQ(PositionPermissions::from_stored(read.remember("nuvro://localhost", false)).choice("nuvro://localhost"),
              false);
  }
}

TEST(OriginOf, SchemeHostAndPort) {
  // User info, path, query and fragment are dropped, and schemes without a host, such as about and
  // data, have no origin.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"nuvro://localhost/", "nuvro://localhost"},
      {"nuvro://localhost", "nuvro://localhost"},
      {"HTTPS://Example.ORG:8443/a?b#c", "https://example.org:8443"},
      {"https://user:pw@example.org/x", "https://example.org"},
      {"about:blank", std::nullopt},
      {"data:text/html,hi", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [uri, origin] : cases) EXPECT_EQ(origin_of(uri), origin) << uri;
}

}  // namespace
}  // namespace nuvro
