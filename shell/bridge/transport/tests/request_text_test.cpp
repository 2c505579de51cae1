#include <gtest/gtest.h>

#include "bridge/transport/media_type.hpp"
#include "bridge/transport/percent_decode.hpp"

namespace nuvro {
namespace {

TEST(MediaTypeEssence, KeepsTypeAndSubtypeOfValidTypesOnly) {
  struct Case {
    std::string_view text;
    std::optional<std::string> essence;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"application/json", "application/json"},
           {" Application/JSON ; charset=UTF-8", "application/json"},
           {"text/plain;charset=\"a;b\"", "text/plain"},
           {"multipart/form-data; boundary=x; a=b", "multipart/form-data"},
           {"json", std::nullopt},
           {"application/", std::nullopt},
           {"/json", std::nullopt},
           {"text/html; charset", std::nullopt},
           {"text/html; charset=\"open", std::nullopt},
           {"a b/c", std::nullopt},
           {"", std::nullopt},
       })
    EXPECT_EQ(media_type_essence(c.text), c.essence) << c.text;
}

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
