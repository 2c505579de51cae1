/*
 * Unit tests for the private-origin helpers. private_origin puts any scheme on localhost,
 * app_page_address opens index.html at the origin root and other pages beneath it, and
 * window_origin reduces a page address to its origin. The cases show the rules window_origin
 * keeps: it drops the path, query and fragment, lower-cases the host, removes a default port such
 * as 443 on https, keeps a bracketed IPv6 host, and gives "null" for an opaque data: address. An
 * address without a scheme, or an empty one, fails.
 */
#include "assets/gtk/private_origin.hpp"

#include <gtest/gtest.h>

namespace nuvro::gtk {
namespace {

TEST(PrivateOrigin, IsTheSchemeOnLocalhost) {
  EXPECT_EQ(private_origin("nuvro"), "nuvro://localhost");
  EXPECT_EQ(private_origin("ipc"), "ipc://localhost");
}

TEST(AppPageAddress, IndexOpensAtTheRoot) {
  EXPECT_EQ(app_page_address("index.html"), "nuvro://localhost/");
  EXPECT_EQ(app_page_address("settings/page.html"), "nuvro://localhost/settings/page.html");
}

struct OriginCase {
  const char* address;
  const char* origin;
};

class WindowOriginTest : public ::testing::TestWithParam<OriginCase> {};

TEST_P(WindowOriginTest, FollowsThePageAddress) {
  const auto origin = window_origin(GetParam().address);
  // On failure the error message is printed, since the value comparison cannot run.
  ASSERT_TRUE(origin.has_value()) << origin.error().message;
  EXPECT_EQ(*origin, GetParam().origin);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WindowOriginTest,
    ::testing::Values(OriginCase{"nuvro://localhost/", "nuvro://localhost"},
                      OriginCase{"nuvro://localhost/deep/page.html?x#y", "nuvro://localhost"},
                      OriginCase{"ipc://localhost/", "ipc://localhost"},
                      OriginCase{"http://localhost:5173/index.html", "http://localhost:5173"},
                      OriginCase{"https://Example.COM/a", "https://example.com"},
                      OriginCase{"https://example.com:443/", "https://example.com"},
                      OriginCase{"http://[::1]:8080/", "http://[::1]:8080"},
                      OriginCase{"data:text/html,<p>hi</p>", "null"}));

TEST(WindowOrigin, FailsOnAnAddressThatIsNoUrl) {
  EXPECT_FALSE(window_origin("index.html").has_value());
  EXPECT_FALSE(window_origin("").has_value());
}

}  // namespace
}  // namespace nuvro::gtk
