/*
 * Parameterised checks of asset_key. Every key starts with one slash, and backslashes and repeated
 * slashes become single slashes. Dot segments and a trailing slash drop out, while .. segments,
 * names that merely start with dots, and letter case stay as written. Empty, / and ./ all give /.
 */
#include "assets/asset_key.hpp"

#include <gtest/gtest.h>

namespace nuvro {
namespace {

struct KeyCase {
  const char* path;
  const char* key;
};

class AssetKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AssetKeyTest, NormalisesPath) { EXPECT_EQ(asset_key(GetParam().path), GetParam().key); }

INSTANTIATE_TEST_SUITE_P(
    Paths, AssetKeyTest,
    ::testing::Values(KeyCase{"index.html", "/index.html"}, KeyCase{"/index.html", "/index.html"},
                      KeyCase{"\\index.html", "/index.html"}, KeyCase{"./index.html", "/index.html"},
                      KeyCase{"assets//index-Bjg23mR2.js", "/assets/index-Bjg23mR2.js"},
                      KeyCase{"assets\\index-Bjg23mR2.js", "/assets/index-Bjg23mR2.js"},
                      KeyCase{"assets/./x/", "/assets/x"}, KeyCase{"../index.html", "/../index.html"},
                      KeyCase{"assets/../x.css", "/assets/../x.css"}, KeyCase{"", "/"},
                      KeyCase{"/", "/"}, KeyCase{"./", "/"}, KeyCase{"a/.b/..c", "/a/.b/..c"},
                      KeyCase{"Index.HTML", "/Index.HTML"}));

}  // namespace
}  // namespace nuvro
