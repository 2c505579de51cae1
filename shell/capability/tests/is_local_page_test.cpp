#include "capability/is_local_page.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

namespace nuvro {
namespace {

struct PageCase {
  std::string_view url;
  bool local;

  friend void PrintTo(const PageCase& c, std::ostream* out) { *out << c.url << (c.local ? " local" : " remote"); }
};

// WebKitGTK serves the asset scheme as its own origin.
const PrivateOrigin scheme_origin{"nuvro", "localhost"};
// WebView2 serves it over http under the scheme's name on the loopback domain.
const PrivateOrigin http_origin{"http", "nuvro.localhost"};

class SchemeOriginPageTest : public testing::TestWithParam<PageCase> {};
class HttpOriginPageTest : public testing::TestWithParam<PageCase> {};

TEST_P(SchemeOriginPageTest, TellsLocalFromRemote) {
  const SchemeRegistry none;
  EXPECT_EQ(is_local_page(GetParam().url, scheme_origin, none), GetParam().local) << GetParam().url;
}

TEST_P(HttpOriginPageTest, TellsLocalFromRemote) {
  const SchemeRegistry none;
  EXPECT_EQ(is_local_page(GetParam().url, http_origin, none), GetParam().local) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SchemeOriginPageTest,
    testing::Values(PageCase{"nuvro://localhost", true}, PageCase{"nuvro://localhost/", true},
                    PageCase{"nuvro://localhost/index.html?a=1#top", true},
                    PageCase{"nuvro://localhost:8080/any/path", true}, PageCase{"NUVRO://LocalHost/", true},
                    // The other platform's form, the bridge scheme, other hosts.
                    PageCase{"http://nuvro.localhost/", false}, PageCase{"https://localhost/", false},
                    PageCase{"http://localhost/", false}, PageCase{"ipc://localhost/", false},
                    PageCase{"nuvro://localhost.example.org/", false}, PageCase{"nuvro://127.0.0.1/", false},
                    PageCase{"http://localhost:1420/", false}, PageCase{"file:///home/user/index.html", false},
                    PageCase{"https://incidents.example.org/api", false}, PageCase{"null", false}, PageCase{"", false},
                    PageCase{"not a url", false}));

INSTANTIATE_TEST_SUITE_P(
    Pages, HttpOriginPageTest,
    testing::Values(PageCase{"http://nuvro.localhost", true}, PageCase{"http://nuvro.localhost/", true},
                    PageCase{"https://nuvro.localhost/", true}, PageCase{"http://nuvro.localhost:8080/a/b", true},
                    PageCase{"https://nuvro.localhost:8443/?q#f", true}, PageCase{"http://NUVRO.localhost/", true},
                    // The private host under other schemes, the bridge's host, other hosts.
                    PageCase{"nuvro://localhost/", false}, PageCase{"ftp://nuvro.localhost/", false},
                    PageCase{"ws://nuvro.localhost/", false}, PageCase{"http://ipc.localhost/", false},
                    PageCase{"http://nuvro.localhost.example.org/", false}, PageCase{"http://localhost:1420/", false},
                    PageCase{"http://127.0.0.1/", false}, PageCase{"http://[::1]/", false},
                    PageCase{"file:///C:/Users/user/index.html", false},
                    PageCase{"https://incidents.example.org/api/incidents", false}, PageCase{"null", false}));

// Engines leave bytes in a path, query or fragment unescaped that a strict URI
// reader refuses; they do not make a page of the private origin remote. Such bytes
// before the path still make the address unreadable, so remote.
INSTANTIATE_TEST_SUITE_P(
    UnescapedBytes, SchemeOriginPageTest,
    testing::Values(PageCase{"nuvro://localhost/?q=a|b", true}, PageCase{"nuvro://localhost/#/x|y", true},
                    PageCase{"nuvro://localhost/a{b}", true}, PageCase{"nuvro://localhost/#[x]", true},
                    PageCase{"nuvro://localhost/\xc3\xbc", true}, PageCase{"nuvro://localhost/\xff", true},
                    PageCase{"nuvro://localhost/a\\b", true}, PageCase{"nuvro://localhost/a b", true},
                    PageCase{"nuvro://localhost/^`<\">", true}, PageCase{"nuvro://localhost/%zz/100%", true},
                    PageCase{"nuvro://localhost/#/a#b", true}, PageCase{"nuvro://localhost?a|b", true},
                    PageCase{"nuvro://localhost#[x]", true}, PageCase{"nuvro://localhost:8080/a|b", true},
                    // In the scheme or authority.
                    PageCase{"nuvro://localhost|x/", false}, PageCase{"nuvro://local host/", false},
                    PageCase{"nuvro://localh\xc3\xb6st/", false}, PageCase{"nuvro://evil\\@localhost/", false},
                    PageCase{"nuvro://evil|@localhost/", false}, PageCase{"nuvro://[localhost]/", false},
                    PageCase{"nuvro://localhost:80|/", false}, PageCase{"nuvro://localhost%7C/", false},
                    PageCase{"nu|vro://localhost/", false}, PageCase{"|nuvro://localhost/", false},
                    // Other origins with the same bytes.
                    PageCase{"nuvro:localhost/a|b", false}, PageCase{"ipc://localhost/a|b", false},
                    PageCase{"other://localhost/?q=a|b", false}, PageCase{"not a url|", false}));

INSTANTIATE_TEST_SUITE_P(
    UnescapedBytes, HttpOriginPageTest,
    testing::Values(PageCase{"http://nuvro.localhost/?q=a|b", true},
                    PageCase{"https://nuvro.localhost:8443/#[x]", true}, PageCase{"http://nuvro.localhost/a{b}", true},
                    // Some readers take a backslash for a slash: the host is evil.example.
                    PageCase{"http://evil.example\\@nuvro.localhost/", false},
                    PageCase{"http://nuvro.localhost|.evil.example/", false},
                    PageCase{"http://[::1]/a|b", false}, PageCase{"http://127.0.0.1/a|b", false}));

// Schemes that the application registers are served under their own name on the
// loopback domain; none is registered in this program.
TEST(IsLocalPageTest, RegisteredSchemeHostsAreLocal) {
  SchemeRegistry registry;
  EXPECT_FALSE(is_local_page("http://media.localhost/", http_origin, registry));
  registry.add("media");

  const struct {
    std::string_view url;
    const PrivateOrigin& origin;
    bool local;
  } cases[] = {
      {"http://media.localhost/", http_origin, true},    {"https://media.localhost:8443/x", http_origin, true},
      {"http://other.localhost/", http_origin, false},   {"http://.localhost/", http_origin, false},
      {"ftp://media.localhost/", http_origin, false},    {"nuvro://media.localhost/", scheme_origin, true},
      {"http://media.localhost/", scheme_origin, false},
      // The registered name must be followed by exactly ".localhost".
      {"http://media/", http_origin, false},             {"http://media.attackerx/", http_origin, false},
      {"http://medialocalhost/", http_origin, false},    {"http://mediaxlocalhost/", http_origin, false},
      {"http://media.localhost.evil/", http_origin, false}, {"nuvro://media/", scheme_origin, false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_local_page(c.url, c.origin, registry), c.local) << c.url;
}

}  // namespace
}  // namespace nuvro
