#include "capability/is_local_page.hpp"

#include <string>

#include "capability/page_url.hpp"

namespace nuvro {
namespace {

constexpr std::string_view scheme_host_suffix = ".localhost";

// An origin served over http has https as its twin: a page over https compares
// with the https form. Any other scheme stands for itself.
std::string_view origin_scheme_for(const PrivateOrigin& origin, std::string_view page_scheme) {
  if (origin.scheme != "http" && origin.scheme != "https") return origin.scheme;
  return page_scheme == "https" ? "https" : "http";
}

}  // namespace

bool is_local_page(std::string_view page_url, const PrivateOrigin& origin, const SchemeRegistry& schemes) {
  const auto url = parse_page_url(page_url);
  if (!url) return false;
  const std::string_view scheme = origin_scheme_for(origin, url->scheme);

  // The private origin's own host, on any port and path. (The same origin as the
  // application's base URL would also count, but with the page embedded rather
  // than loaded from a URL that base is the private origin itself.)
  if (url->scheme == scheme && url->host_is_domain && url->host == origin.host) return true;

  // A scheme that the application registered, served under its own host name.
  if (url->scheme != scheme || !url->host_is_domain || !url->host.ends_with(scheme_host_suffix)) return false;
  const std::string_view name = std::string_view(url->host).substr(0, url->host.size() - scheme_host_suffix.size());
  return schemes.contains(name);
}

}  // namespace nuvro
