/*
 * Builds the answer to one asset request. The URI becomes a requested path, and find_asset tries
 * up to four table keys for it. An HTML body is made valid UTF-8 and, when a policy is configured,
 * rewritten together with a Content-Security-Policy header built from that page's hash sources.
 * The configured security headers come first, then the allowed origin, the content type and the
 * policy. A lookup miss, or any header value with a control byte, turns the whole answer into a
 * 500 plain-text failure that still names the allowed origin.
 */
#include "assets/serve_asset_request.hpp"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "assets/asset_key.hpp"
#include "assets/content_type.hpp"
#include "assets/requested_asset_path.hpp"
#include "common/utf8_lossy.hpp"

namespace nuvro {

namespace {

constexpr std::string_view kAllowOrigin = "Access-Control-Allow-Origin";
constexpr std::string_view kContentType = "Content-Type";
constexpr std::string_view kPolicy = "Content-Security-Policy";

SchemeAnswer failure_answer(std::string_view message, std::string_view window_origin) {
  SchemeAnswer answer;
  answer.status = 500;
  answer.headers = {{std::string(kContentType), "text/plain"},
                    {std::string(kAllowOrigin), std::string(window_origin)}};
  answer.body.assign(message.begin(), message.end());
  return answer;
}

struct FoundAsset {
  std::string key;
  std::vector<std::uint8_t> bytes;
};

// Tries keys from most to least specific: a request for settings tries settings, settings.html,
// settings/index.html and finally index.html. An unknown path therefore gets the page document,
// and a miss happens only when that last lookup fails too.
std::optional<FoundAsset> find_asset(const AssetTable& table, const std::string& requested) {
  const std::array candidates = {asset_key(requested), asset_key(requested + ".html"),
                                 asset_key(requested + "/index.html"), asset_key("index.html")};
  for (const std::string& key : candidates) {
    if (auto bytes = table.get(key)) {
      return FoundAsset{key, std::move(*bytes)};
    }
  }
  return std::nullopt;
}

}  // namespace

SchemeAnswer serve_asset_request(const AssetTable& table, const SchemeRequest& request,
                                 std::string_view window_origin,
                                 const AssetSecuritySettings& security) {
  const std::string requested = requested_asset_path(request.uri);

  std::optional<FoundAsset> found = find_asset(table, requested);
  if (!found) {
    return failure_answer("asset not found: " + requested, window_origin);
  }

  std::vector<std::uint8_t> body = std::move(found->bytes);
  std::optional<std::string> policy;
  // The choice follows the matched key, not the request: /no/such/page served from index.html is
  // treated as HTML.
  if (found->key.ends_with(".html")) {
    std::string text = to_valid_utf8(std::string_view(
        reinterpret_cast<const char*>(body.data()), body.size()));
    if (security.content_security_policy) {
      // The page's hash sources are looked up under the matched key, and the returned text becomes
      // the policy header.
      policy = apply_content_security_policy(text, *security.content_security_policy,
                                             table.csp_hash_sources(found->key),
                                             security.csp_exemption);
    }
    body.assign(text.begin(), text.end());
  }

  SchemeAnswer answer;
  answer.headers = security.headers.listed();
  answer.headers.push_back({std::string(kAllowOrigin), std::string(window_origin)});
  // The content type is derived from the requested path and the final body, not from the matched
  // key.
  answer.headers.push_back({std::string(kContentType), std::string(content_type(requested, body))});
  if (policy) {
    answer.headers.push_back({std::string(kPolicy), std::move(*policy)});
  }
  // The check runs once every header is in place, so a bad configured value and a bad policy are
  // caught alike, and the assembled answer is dropped.
  for (const HttpHeader& header : answer.headers) {
    if (!is_valid_header_value(header.value)) {
      return failure_answer("invalid value for header " + header.name, window_origin);
    }
  }
  answer.body = std::move(body);
  return answer;
}

}  // namespace nuvro
