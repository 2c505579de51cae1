/*
 * Tests which addresses the main web view may stay on and how a refusal is logged. A case table
 * checks stays_on_private_origin against the platform's parsed private origin: only an address
 * with the same scheme and host, matched regardless of case and with no port, stays. Any other
 * scheme, host or port, a missing "//" and an empty address are refused.
 */
#include "window/main_view_navigation.hpp"

#include <gtest/gtest.h>

#include <string>

#include "bridge/parse_private_origin.hpp"
#include "window/platform.hpp"

namespace nuvro {
namespace {

// value() throws if the platform's origin doesn't parse, which fails the test instead of comparing
// against nothing.
PrivateOrigin platform_origin() { return parse_private_origin(platform().private_origin).value(); }

struct NavigationCase {
  const char* address;
  bool stays;
};

// The platform's origin is nuvro://localhost.
constexpr NavigationCase navigation_cases[] = {
    {"nuvro://localhost/", true},
    {"nuvro://localhost", true},
    {"nuvro://localhost/index.html?view=report#top", true},
    {"nuvro://localhost/#/incidents", true},
    {"NUVRO://LocalHost/assets/app.js", true},
    {"mailto:ada@example.org", false},
    {"tel:+255700000000", false},
    {"https://example.org/", false},
    {"http://localhost/", false},
    {"ipc://localhost/greet", false},
    {"nuvro://localhost.example.org/", false},
    {"nuvro://example.org/", false},
    {"nuvro://localhost:8080/", false},
    {"nuvro://127.0.0.1/", false},
    {"nuvro:localhost/", false},
    {"about:blank", false},
    {"data:text/html,hi", false},
    {"file:///etc/hostname", false},
    {"javascript:alert(1)", false},
    {"blob:nuvro://localhost/2f1c", false},
    // Only the scheme and authority decide; odd bytes after them do not.
    {"nuvro://localhost/a b#c#d", true},
    {"nuvro://local host/", false},
    {"nuvro://localhost\n.example.org/", false},
    {"", false},
};

TEST(MainViewNavigation, OnlyThePrivateOriginsDocumentsStay) {
  const PrivateOrigin origin = platform_origin();
  // The address is printed on failure to name the failing case.
  for (const auto& [address, stays] : navigation_cases)
    EXPECT_EQ(stays_on_private_origin(address, origin), stays) << address;
}

TEST(MainViewNavigation, RefusalIsOneLineNamingTheAddress) {
  EXPECT_EQ(refused_navigation_line("https://example.org/away?x=1", "nuvro://localhost"),
            "navigation refused: https://example.org/away?x=1 is not on the private origin "
            "nuvro://localhost");
  // CR, LF and DEL come out percent-encoded in upper-case hex, so the refusal stays on one line.
  const std::string escaped = refused_navigation_line("https://a.test/\r\nforged\x7f", "nuvro://localhost");
  EXPECT_EQ(escaped,
            "navigation refused: https://a.test/%0D%0Aforged%7F is not on the private origin "
            "nuvro://localhost");
}

}  // namespace
}  // namespace nuvro
