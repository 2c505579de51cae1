/*
 * Drives serve_asset_request against the embedded table and against small owned tables of
 * Brotli-compressed files. serve wraps a URI and method into a SchemeRequest with a fixed origin;
 * header and body_text read the answer. Cases cover path resolution with fallback to index.html,
 * the order of configured and fixed headers, and 500 answers for a missing or undecodable index or
 * a bad header value. They also cover UTF-8 re-encoding of pages and a Content-Security-Policy
 * assembled from per-request nonces and stored hash sources.
 */
#include "assets/serve_asset_request.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "assets/embedded_asset_table.hpp"
#include "owned_asset_table.hpp"

namespace nuvro {
namespace {

using testing::OwnedAssetTable;
using testing::brotli_compress;

// Passed as the origin of every request; Access-Control-Allow-Origin echoes it back.
constexpr std::string_view kOrigin = "nuvro://localhost";

std::string body_text(const SchemeAnswer& answer) {
  return {answer.body.begin(), answer.body.end()};
}

std::string header(const SchemeAnswer& answer, std::string_view name) {
  for (const HttpHeader& h : answer.headers) {
    if (h.name == name) {
      return h.value;
    }
  }
  return "<none>";
}

// The request's third field is left empty. The default settings configure no extra headers and no
// policy.
SchemeAnswer serve(const AssetTable& table, std::string uri, std::string method = "GET",
                   const AssetSecuritySettings& security = {}) {
  return serve_asset_request(table, SchemeRequest{std::move(method), std::move(uri), {}},
                             kOrigin, security);
}

// One path-resolution case, run with default settings against the embedded table.
struct ServeCase {
  const char* name;
  const char* method;
  const char* uri;
  const char* file;  // the stored path whose contents answer
  const char* content_type;
};

class ServeAssetRequestTest : public ::testing::TestWithParam<ServeCase> {};

// The expected body is read from the same table, so the test checks which stored file answered.
// Fallbacks to index.html must also give status 200.
TEST_P(ServeAssetRequestTest, AnswersTheFileWithItsType) {
  const AssetTable table = embedded_asset_table();
  const ServeCase& c = GetParam();
  const SchemeAnswer answer = serve(table, c.uri, c.method);
  const auto expected = table.get(c.file);
  ASSERT_TRUE(expected.has_value());
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, *expected) << "expected the contents of " << c.file;
  EXPECT_EQ(header(answer, "Content-Type"), c.content_type);
}

// Missing files, folders, other hosts and ".." paths fall back to /index.html with 200. The
// content type still follows the requested name: missing.svg serves the page as image/svg+xml, and
// a script path with an encoded trailing slash gives text/html. Encoded slashes and backslashes,
// doubled slashes and "." segments still reach the file. POST and HEAD answer like GET, body
// included.
INSTANTIATE_TEST_SUITE_P(
    PagePaths, ServeAssetRequestTest,
    ::testing::Values(
        ServeCase{"root", "GET", "nuvro://localhost/", "/index.html", "text/html"},
        ServeCase{"bare_origin", "GET", "nuvro://localhost", "/index.html", "text/html"},
        ServeCase{"index_html", "GET", "nuvro://localhost/index.html", "/index.html", "text/html"},
        ServeCase{"index_without_extension", "GET", "nuvro://localhost/index", "/index.html",
                  "text/html"},
        ServeCase{"script_with_query_and_fragment", "GET",
                  "nuvro://localhost/assets/index-Bjg23mR2.js?v=2#x", "/assets/index-Bjg23mR2.js",
                  "text/javascript"},
        ServeCase{"stylesheet", "GET", "nuvro://localhost/assets/index-DJs2Cn0G.css",
                  "/assets/index-DJs2Cn0G.css", "text/css"},
        ServeCase{"icon", "GET", "nuvro://localhost/icon.svg", "/icon.svg", "image/svg+xml"},
        ServeCase{"logo", "GET", "nuvro://localhost/nuvro.svg", "/nuvro.svg", "image/svg+xml"},
        ServeCase{"folder_with_slash", "GET", "nuvro://localhost/assets/", "/index.html",
                  "text/html"},
        ServeCase{"folder", "GET", "nuvro://localhost/assets", "/index.html", "text/html"},
        ServeCase{"missing_css", "GET", "nuvro://localhost/missing.css", "/index.html",
                  "text/html"},
        ServeCase{"missing_js", "GET", "nuvro://localhost/missing.js", "/index.html", "text/html"},
        ServeCase{"missing_svg", "GET", "nuvro://localhost/missing.svg", "/index.html",
                  "image/svg+xml"},
        ServeCase{"upper_case_icon", "GET", "nuvro://localhost/ICON.SVG", "/index.html",
                  "text/html"},
        ServeCase{"encoded_slash", "GET", "nuvro://localhost/assets%2Findex-DJs2Cn0G.css",
                  "/assets/index-DJs2Cn0G.css", "text/css"},
        ServeCase{"encoded_backslash", "GET", "nuvro://localhost/assets%5Cindex-DJs2Cn0G.css",
                  "/assets/index-DJs2Cn0G.css", "text/css"},
        ServeCase{"doubled_slashes", "GET", "nuvro://localhost//assets//index-DJs2Cn0G.css",
                  "/assets/index-DJs2Cn0G.css", "text/css"},
        ServeCase{"dot_component", "GET", "nuvro://localhost/./index.html", "/index.html",
                  "text/html"},
        ServeCase{"dot_dot_is_not_resolved", "GET",
                  "nuvro://localhost/assets/../assets/index-DJs2Cn0G.css", "/index.html",
                  "text/html"},
        ServeCase{"trailing_encoded_slash", "GET",
                  "nuvro://localhost/assets/index-Bjg23mR2.js%2F", "/assets/index-Bjg23mR2.js",
                  "text/html"},
        ServeCase{"another_host", "GET", "nuvro://example/icon.svg", "/index.html", "text/html"},
        ServeCase{"post", "POST", "nuvro://localhost/icon.svg", "/icon.svg", "image/svg+xml"},
        ServeCase{"head", "HEAD", "nuvro://localhost/icon.svg", "/icon.svg", "image/svg+xml"}),
    [](const auto& info) { return std::string(info.param.name); });

// With nothing configured, the answer has exactly two headers, origin first, and reason "OK".
TEST(ServeAssetRequestHeaders, OriginThenContentTypeWhenNothingIsConfigured) {
  const SchemeAnswer answer = serve(embedded_asset_table(), "nuvro://localhost/");
  const std::vector<HttpHeader> expected = {{"Access-Control-Allow-Origin", "nuvro://localhost"},
                                            {"Content-Type", "text/html"}};
  EXPECT_EQ(answer.headers, expected);
  EXPECT_EQ(answer.reason(), "OK");
}

// Configured headers appear in one fixed order, whatever order they were assigned in. They come
// ahead of the origin and content type.
TEST(ServeAssetRequestHeaders, ConfiguredHeadersComeFirstInTheirOrder) {
  AssetSecuritySettings security;
  auto& h = security.headers;
  // Set in a different order from the one answers use.
  h.nuvro_custom_header = "13";
  h.x_content_type_options = "nosniff";
  h.timing_allow_origin = "11";
  h.service_worker_allowed = "10";
  h.permissions_policy = "9";
  h.cross_origin_resource_policy = "8";
  h.cross_origin_opener_policy = "7";
  h.cross_origin_embedder_policy = "6";
  h.access_control_max_age = "5";
  h.access_control_expose_headers = "4";
  h.access_control_allow_methods = "3";
  h.access_control_allow_headers = "2";
  h.access_control_allow_credentials = "true";
  security.content_security_policy = CspPolicy::parse("default-src 'self'");

  const SchemeAnswer answer =
      serve(embedded_asset_table(), "nuvro://localhost/icon.svg", "GET", security);
  std::vector<std::string> names;
  for (const HttpHeader& header : answer.headers) {
    names.push_back(header.name);
  }
  const std::vector<std::string> expected = {
      "Access-Control-Allow-Credentials", "Access-Control-Allow-Headers",
      "Access-Control-Allow-Methods",     "Access-Control-Expose-Headers",
      "Access-Control-Max-Age",           "Cross-Origin-Embedder-Policy",
      "Cross-Origin-Opener-Policy",       "Cross-Origin-Resource-Policy",
      "Permissions-Policy",               "Service-Worker-Allowed",
      "Timing-Allow-Origin",              "X-Content-Type-Options",
      "Nuvro-Custom-Header",              "Access-Control-Allow-Origin",
      "Content-Type"};
  // An image gets no policy header: only HTML pages carry one.
  EXPECT_EQ(names, expected);

  // The root serves the HTML page, which appends the policy header right after Content-Type.
  const SchemeAnswer page = serve(embedded_asset_table(), "nuvro://localhost/", "GET", security);
  ASSERT_FALSE(page.headers.empty());
  EXPECT_EQ(page.headers.back().name, "Content-Security-Policy");
  EXPECT_EQ(page.headers[page.headers.size() - 2].name, "Content-Type");
}

// Both a table without /index.html and one whose /index.html cannot be decoded answer 500 for a
// missing path. The body names the requested path without its query. Configured headers such as
// X-Content-Type-Options are left out, and Content-Type comes before the origin here, unlike in
// 200 answers.
TEST(ServeAssetRequestFailures, MissingDocumentAnswers500WithThePath) {
  // Dropping the last three bytes of the compressed stream leaves a /index.html that does not
  // decode.
  std::vector<std::uint8_t> truncated = brotli_compress(std::string(5000, 'x'));
  truncated.resize(truncated.size() - 3);
  const OwnedAssetTable without_index({{"/icon.svg", brotli_compress(std::string("<svg/>"))}});
  const OwnedAssetTable broken_index({{"/index.html", truncated}});
  AssetSecuritySettings security;
  security.headers.x_content_type_options = "nosniff";

  for (const AssetTable* table : {&without_index.table(), &broken_index.table()}) {
    const SchemeAnswer answer = serve(*table, "nuvro://localhost/missing/page?q=1", "GET", security);
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(answer.reason(), "Internal Server Error");
    EXPECT_EQ(body_text(answer), "asset not found: missing/page");
    const std::vector<HttpHeader> expected = {{"Content-Type", "text/plain"},
                                              {"Access-Control-Allow-Origin", "nuvro://localhost"}};
    EXPECT_EQ(answer.headers, expected);
  }
  // A root request names index.html itself in the message.
  EXPECT_EQ(body_text(serve(without_index.table(), "nuvro://localhost/")),
            "asset not found: index.html");
  // A file that exists still answers without the document.
  EXPECT_EQ(serve(without_index.table(), "nuvro://localhost/icon.svg").status, 200);
}

// A CR LF in a configured value turns the whole answer into a 500 that names the header, rather
// than dropping the header. The header itself is absent.
TEST(ServeAssetRequestFailures, InvalidConfiguredHeaderValueAnswers500) {
  AssetSecuritySettings security;
  security.headers.permissions_policy = "geolocation=()\r\nSet-Cookie: a=b";
  const SchemeAnswer answer =
      serve(embedded_asset_table(), "nuvro://localhost/icon.svg", "GET", security);
  EXPECT_EQ(answer.status, 500);
  EXPECT_EQ(body_text(answer), "invalid value for header Permissions-Policy");
  EXPECT_EQ(header(answer, "Permissions-Policy"), "<none>");
}

// Only the HTML page is re-encoded: valid UTF-8 stays, and the stray byte becomes U+FFFD. With no
// policy configured, the nonce token stays in place and no policy header is sent. A non-HTML file
// keeps its raw bytes.
TEST(ServeAssetRequestHtml, PageTextIsReencodedAsUtf8) {
  const OwnedAssetTable owned(
      {{"/index.html", brotli_compress(std::string("<p>caf\xC3\xA9 \xFF __NUVRO_SCRIPT_NONCE__</p>"))},
       {"/raw.bin", brotli_compress(std::string("\xFF\xFE"))}});
  const SchemeAnswer page = serve(owned.table(), "nuvro://localhost/");
  EXPECT_EQ(body_text(page), "<p>caf\xC3\xA9 \xEF\xBF\xBD __NUVRO_SCRIPT_NONCE__</p>");
  EXPECT_EQ(header(page, "Content-Security-Policy"), "<none>");
  EXPECT_EQ(body_text(serve(owned.table(), "nuvro://localhost/raw.bin")), "\xFF\xFE");
}

// /index.html holds two script tokens and one style token; /plain.html holds none. The second
// argument adds a script hash that both pages receive. The third adds a style hash that only
// /index.html receives.
class ServeAssetRequestPolicy : public ::testing::Test {
 protected:
  OwnedAssetTable owned{
      {{"/index.html",
        brotli_compress(std::string("<script nonce=\"__NUVRO_SCRIPT_NONCE__\"></script>"
                                    "<script nonce=\"__NUVRO_SCRIPT_NONCE__\"></script>"
                                    "<style nonce=\"__NUVRO_STYLE_NONCE__\"></style>"))},
       {"/plain.html", brotli_compress(std::string("<p>no tokens</p>"))}},
      {{CspHashKind::script, "'sha256-bundle'"}},
      {{"/index.html", {{CspHashKind::style, "'sha256-style'"}}}}};
};

// Collects the first capture group of every match of pattern in text, in order of appearance.
std::vector<std::string> numbers_in(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

// Each token, even the second script token, gets its own decimal nonce. script-src keeps its
// configured source, then gets 'self', one nonce source per token and the global hash. style-src,
// absent from the input, is added with 'self', the style nonce and the page's hash.
TEST_F(ServeAssetRequestPolicy, InsertsFreshNoncesAndHashSources) {
  AssetSecuritySettings security;
  // The extra spaces and trailing semicolon do not appear in the header; directives are joined
  // with "; ".
  security.content_security_policy = CspPolicy::parse(" default-src 'self' ;script-src https://cdn.example; ");
  const SchemeAnswer answer = serve(owned.table(), "nuvro://localhost/", "GET", security);
  ASSERT_EQ(answer.status, 200);

  const std::string page = body_text(answer);
  const auto script_nonces = numbers_in(page, "<script nonce=\"([0-9]+)\">");
  const auto style_nonces = numbers_in(page, "<style nonce=\"([0-9]+)\">");
  ASSERT_EQ(script_nonces.size(), 2U);
  ASSERT_EQ(style_nonces.size(), 1U);
  EXPECT_NE(script_nonces[0], script_nonces[1]);
  EXPECT_EQ(header(answer, "Content-Security-Policy"),
            "default-src 'self'; script-src https://cdn.example 'self' 'nonce-" + script_nonces[0] +
                "' 'nonce-" + script_nonces[1] + "' 'sha256-bundle'; style-src 'self' 'nonce-" +
                style_nonces[0] + "' 'sha256-style'");

  // A second request gets new nonces.
  const SchemeAnswer again = serve(owned.table(), "nuvro://localhost/", "GET", security);
  EXPECT_NE(numbers_in(body_text(again), "<script nonce=\"([0-9]+)\">")[0], script_nonces[0]);
}

// With no tokens there are no nonce sources, so script-src gains only the global hash. No
// style-src is added, since this page has neither a style token nor a style hash.
TEST_F(ServeAssetRequestPolicy, PageWithoutTokensGetsTheGlobalHashesOnly) {
  AssetSecuritySettings security;
  security.content_security_policy = CspPolicy::parse("script-src 'self'");
  const SchemeAnswer answer = serve(owned.table(), "nuvro://localhost/plain.html", "GET", security);
  EXPECT_EQ(header(answer, "Content-Security-Policy"), "script-src 'self' 'sha256-bundle'");
}

// Exempting script-src leaves that directive as configured and its tokens unreplaced, while
// style-src is still added and its token filled. With all directives exempt, the policy is sent as
// parsed and no token is replaced.
TEST_F(ServeAssetRequestPolicy, ExemptedDirectiveIsLeftAlone) {
  AssetSecuritySettings security;
  security.content_security_policy = CspPolicy::parse("script-src 'none'");
  security.csp_exemption.directives = {"script-src"};
  const SchemeAnswer answer = serve(owned.table(), "nuvro://localhost/", "GET", security);
  const std::string page = body_text(answer);
  EXPECT_NE(page.find("__NUVRO_SCRIPT_NONCE__"), std::string::npos);
  EXPECT_EQ(page.find("__NUVRO_STYLE_NONCE__"), std::string::npos);
  const std::string policy = header(answer, "Content-Security-Policy");
  EXPECT_TRUE(policy.starts_with("script-src 'none'; style-src 'self' 'nonce-")) << policy;

  security.csp_exemption.all = true;
  const SchemeAnswer untouched = serve(owned.table(), "nuvro://localhost/", "GET", security);
  EXPECT_EQ(header(untouched, "Content-Security-Policy"), "script-src 'none'");
  EXPECT_NE(body_text(untouched).find("__NUVRO_STYLE_NONCE__"), std::string::npos);
}

}  // namespace
}  // namespace nuvro
