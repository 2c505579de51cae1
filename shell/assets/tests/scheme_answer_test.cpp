/*
 * Checks the HTTP helpers used to shape scheme answers: reason phrases, the header list passed on,
 * and validity tests for header values and tokens.
 */
#include "assets/scheme_answer.hpp"

#include <gtest/gtest.h>

#include "assets/wire_headers.hpp"

namespace nuvro {
namespace {

// Only listed codes get their own phrase; any other code, including 418 and 999, yields "OK".
TEST(ReasonPhrase, StandardPhrasesAndOkForUnknownCodes) {
  const std::pair<int, std::string_view> cases[] = {
      {200, "OK"},           {400, "Bad Request"},         {404, "Not Found"},
      {413, "Content Too Large"}, {500, "Internal Server Error"}, {299, "OK"},
      {418, "OK"},           {999, "OK"}};
  for (const auto& [status, phrase] : cases) {
    EXPECT_EQ(reason_phrase(status), phrase) << status;
  }
}

// Names are lowercased and order is kept. A value with any byte outside printable ASCII, other
// than tab, is dropped whole. This includes UTF-8 that is_valid_header_value accepts.
TEST(WireHeaders, LowersNamesKeepsOrderAndDropsUnprintableValues) {
  const std::vector<HttpHeader> headers = {
      {"Access-Control-Allow-Origin", "nuvro://localhost"},
      {"X-Latin", "caf\xC3\xA9"},
      {"X-Tab", "a\tb"},
      {"X-Line", "a\nb"},
      {"X-Delete", "a\x7F"},
      {"Content-Type", "text/html"},
  };
  const std::vector<HttpHeader> expected = {
      {"access-control-allow-origin", "nuvro://localhost"},
      {"x-tab", "a\tb"},
      {"content-type", "text/html"},
  };
  EXPECT_EQ(wire_headers(headers), expected);
}

// Tab, empty values and bytes above 0x7F are accepted. CR, LF, NUL and DEL are rejected, so no
// value can end its line and start another header.
TEST(HeaderValues, ValidityAllowsObsTextButNoControlBytes) {
  EXPECT_TRUE(is_valid_header_value("caf\xC3\xA9\tok"));
  EXPECT_TRUE(is_valid_header_value(""));
  EXPECT_FALSE(is_valid_header_value("a\r\nSet-Cookie: x"));
  // Built with an explicit length, because a plain literal would end at the NUL.
  EXPECT_FALSE(is_valid_header_value(std::string("a\0b", 3)));
  EXPECT_FALSE(is_valid_header_value("a\x7F"));
}

TEST(HttpTokens, MethodsAndHeaderNames) {
  for (const char* token : {"GET", "POST", "X-Custom_1", "M-SEARCH", "!#$%&'*+-.^_`|~"}) {
    EXPECT_TRUE(is_http_token(token)) << token;
  }
  for (const char* not_token : {"", "GET /", "Na:me", "caf\xC3\xA9", "a\tb", "(x)"}) {
    EXPECT_FALSE(is_http_token(not_token)) << not_token;
  }
}

}  // namespace
}  // namespace nuvro
