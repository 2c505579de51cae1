#include "assets/requested_asset_path.hpp"

#include <gtest/gtest.h>

namespace nuvro {
namespace {

struct PathCase {
  const char* uri;
  const char* requested;
};

class RequestedAssetPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(RequestedAssetPathTest, DerivesThePathFromTheUri) {
  EXPECT_EQ(requested_asset_path(GetParam().uri), GetParam().requested) << GetParam().uri;
}

// Query and fragment are cut at the first ? or # before percent escapes are decoded, so an encoded
// ? or # stays in the path. A literal trailing slash is trimmed, but a decoded one is kept.
// Malformed escapes stay literal. Invalid UTF-8 becomes U+FFFD: one for a truncated sequence,
// three for an encoded surrogate. The prefix check is textual, so "localhost.evil" leaves
// ".evil/icon.svg".
INSTANTIATE_TEST_SUITE_P(
    Uris, RequestedAssetPathTest,
    ::testing::Values(
        PathCase{"nuvro://localhost", "index.html"}, PathCase{"nuvro://localhost/", "index.html"},
        PathCase{"nuvro://localhost//", ""}, PathCase{"nuvro://localhost/index", "index"},
        PathCase{"nuvro://localhost/assets/", "assets"},
        PathCase{"nuvro://localhost/a.js?v=2#x", "a.js"},
        PathCase{"nuvro://localhost/a.js#x?y", "a.js"},
        PathCase{"nuvro://localhost/a%3Fb%23c", "a?b#c"},
        PathCase{"nuvro://localhost/a.js%2F", "a.js/"},
        PathCase{"nuvro://localhost/assets%5Cx.css", "assets\\x.css"},
        PathCase{"nuvro://localhost/%E2%82%AC.txt", "\xE2\x82\xAC.txt"},
        PathCase{"nuvro://localhost/%FF.txt", "\xEF\xBF\xBD.txt"},
        PathCase{"nuvro://localhost/%C3(", "\xEF\xBF\xBD("},
        PathCase{"nuvro://localhost/%F0%9F%98", "\xEF\xBF\xBD"},
        PathCase{"nuvro://localhost/%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        PathCase{"nuvro://localhost/100%", "100%"}, PathCase{"nuvro://localhost/%2g%4", "%2g%4"},
        PathCase{"nuvro://localhost/%2f", "/"},
        PathCase{"nuvro://example/icon.svg", "index.html"},
        PathCase{"nuvro://localhost.evil/icon.svg", ".evil/icon.svg"},
        PathCase{"ipc://localhost/icon.svg", "index.html"},
        PathCase{"http://nuvro.localhost/icon.svg", "index.html"}));

}  // namespace
}  // namespace nuvro
