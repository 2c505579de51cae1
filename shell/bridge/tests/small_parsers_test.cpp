/*
 * Tests three small parsers: keys_match on key texts, parse_decimal_u32 on number texts, and
 * parse_private_origin on origins.
 */
#include <gtest/gtest.h>

#include "bridge/keys_match.hpp"
#include "bridge/parse_decimal_u32.hpp"
#include "bridge/parse_private_origin.hpp"

namespace nuvro {
namespace {

// Texts that differ only in letter case, in the last byte, by one byte fewer, by being empty or by
// a trailing space must all fail.
TEST(KeysMatch, OnlyEqualBytesOfEqualLengthMatch) {
  const std::string_view key = "Q7v.Zk=3^Lr!0bW9p?x2";
  EXPECT_TRUE(keys_match(key, key));
  for (std::string_view other : {"q7v.Zk=3^Lr!0bW9p?x2", "Q7v.Zk=3^Lr!0bW9p?x3", "Q7v.Zk=3^Lr!0bW9p?x", "",
                                 "Q7v.Zk=3^Lr!0bW9p?x2 "}) {
    EXPECT_FALSE(keys_match(key, other)) << other;
  }
}

// Leading zeros are accepted. A sign other than one leading "+", surrounding whitespace, hex and
// 2^32 are refused.
TEST(ParseDecimalU32, AcceptsDigitsWithAnOptionalPlus) {
  const struct {
    std::string_view text;
    std::optional<std::uint32_t> value;
  } cases[] = {
      {"0", 0u},          {"+17", 17u},         {"4294967295", 4294967295u}, {"007", 7u},
      {"4294967296", {}}, {"", {}},             {"+", {}},                  {"-1", {}},
      {"++1", {}},        {"+-1", {}},          {" 1", {}},                 {"1 ", {}},
      {"1a", {}},         {"0x10", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_decimal_u32(c.text), c.value) << c.text;
}

// Scheme and host come back lowered. A text without a scheme and an http origin are both refused.
TEST(ParsePrivateOrigin, TakesSchemeAndHostInLowerCase) {
  const auto origin = parse_private_origin("NUVRO://LocalHost");
  ASSERT_TRUE(origin) << origin.error().message;
  EXPECT_EQ(origin->scheme, "nuvro");
  EXPECT_EQ(origin->host, "localhost");
  EXPECT_FALSE(parse_private_origin("localhost"));
  EXPECT_FALSE(parse_private_origin("http://127.0.0.1"));
}

}  // namespace
}  // namespace nuvro
