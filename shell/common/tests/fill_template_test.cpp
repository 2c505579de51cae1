#include "common/fill_template.hpp"

#include <gtest/gtest.h>

namespace nuvro {
namespace {

TEST(FillTemplate, ReplacesEachPlaceholderInTurnInTheWholeText) {
  struct Case {
    std::string_view text;
    std::string_view a_value;
    std::string_view expected;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"a=__A__; b=__A__", "1", "a=1; b=1"},
           {"__A____A__", "1", "11"},
           {"plain", "1", "plain"},
           // __B__ is filled after __A__, also where __A__'s value put it.
           {"__A__ __B__", "__B__", "2 2"},
       })
    EXPECT_EQ(fill_template(c.text, {{"__A__", c.a_value}, {"__B__", "2"}}), c.expected) << c.text;
}

// Found by fuzzing: an empty placeholder made the search stand still and the text grow
// without end.
TEST(FillTemplate, LeavesTheTextAloneForAnEmptyPlaceholder) {
  EXPECT_EQ(fill_template("var os = __TEMPLATE_os_name__;", {{"", "linux"}}), "var os = __TEMPLATE_os_name__;");
  EXPECT_EQ(fill_template("", {{"", "x"}, {"__A__", "1"}}), "");
}

}  // namespace
}  // namespace nuvro
