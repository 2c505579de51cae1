/*
 * Tests percent_decode followed by to_valid_utf8: escapes with upper- or lower-case hex digits
 * become bytes, and a "%" without two hex digits stays. Bytes that do not form UTF-8 become
 * U+FFFD.
 */
#include "common/percent_decode.hpp"

#include <gtest/gtest.h>

#include "common/utf8_lossy.hpp"

namespace nuvro {
namespace {

TEST(PercentDecode, DecodesEscapesAndRepairsUtf8) {
  struct Case {
    std::string_view encoded;
    std::string_view decoded;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"plugin%3Aopener%7Copen_url", "plugin:opener|open_url"},
           {"%e2%82%ac", "\xE2\x82\xAC"},
           {"%zz%4", "%zz%4"},
           {"a%FFb", "a\xEF\xBF\xBD" "b"},
           {"%E2%82", "\xEF\xBF\xBD"},             // a cut sequence is one replacement
           {"%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate is not UTF-8
           {"%F0%9F%98%80", "\xF0\x9F\x98\x80"},
       })
    EXPECT_EQ(to_valid_utf8(percent_decode(c.encoded)), c.decoded) << c.encoded;
}

}  // namespace
}  // namespace nuvro
