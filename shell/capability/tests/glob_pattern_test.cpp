#include "capability/glob_pattern.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace nuvro {
namespace {

struct GlobCase {
  std::string_view pattern;
  std::string_view text;
  bool matches;

  friend void PrintTo(const GlobCase& c, std::ostream* out) {
    *out << c.pattern << (c.matches ? " matches " : " rejects ") << testing::PrintToString(std::string(c.text));
  }
};

class GlobPatternTest : public testing::TestWithParam<GlobCase> {};

TEST_P(GlobPatternTest, MatchesWholeTextCaseSensitively) {
  const GlobCase& c = GetParam();
  EXPECT_EQ(GlobPattern(std::string(c.pattern)).matches(c.text), c.matches) << c.pattern << " vs " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, GlobPatternTest,
    testing::Values(
        // A label pattern without wildcards admits exactly that label.
        GlobCase{"main", "main", true}, GlobCase{"main", "Main", false}, GlobCase{"main", "main2", false},
        GlobCase{"main", "mai", false}, GlobCase{"main", "", false},
        GlobCase{"main", std::string_view("main\0x", 6), false},
        // `*` runs across `/` and over a leading dot; the empty run counts.
        GlobCase{"https://*", "https://", true}, GlobCase{"https://*", "https://example.org/a/b?c#d", true},
        GlobCase{"http://*", "https://example.org", false}, GlobCase{"https://*", "HTTPS://example.org", false},
        GlobCase{"mailto:*", "mailto:someone@example.org", true}, GlobCase{"tel:*", "tel:+255700000000", true},
        GlobCase{"*", ".hidden", true}, GlobCase{"a*", "a/.b", true},
        // `?` is one character, brackets one of a set or, with `!`, outside it.
        GlobCase{"win?", "win1", true}, GlobCase{"win?", "win", false}, GlobCase{"win?", "win12", false},
        GlobCase{"[mw]ain", "wain", true}, GlobCase{"[mw]ain", "rain", false}, GlobCase{"[!m]ain", "rain", true},
        GlobCase{"[!m]ain", "main", false},
        // A NUL would end the text early for a C matcher.
        GlobCase{"https://*", std::string_view("https://a\0b", 11), false}));

}  // namespace
}  // namespace nuvro
