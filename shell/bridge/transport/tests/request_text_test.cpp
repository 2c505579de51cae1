/*
 * Tests media_type_essence, which reduces a Content-Type value to its lowercased type and subtype,
 * dropping surrounding blanks and parameters, or gives nothing when the value is not a valid media
 * type.
 */
#include <gtest/gtest.h>

#include "bridge/transport/media_type.hpp"

namespace nuvro {
namespace {

TEST(MediaTypeEssence, KeepsTypeAndSubtypeOfValidTypesOnly) {
  struct Case {
    std::string_view text;
    std::optional<std::string> essence;
  };
  // A quoted parameter may hold a semicolon. A parameter without `=`, an unclosed quote, a blank
  // inside the type, or a missing type or subtype makes the whole value invalid.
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

}  // namespace
}  // namespace nuvro
