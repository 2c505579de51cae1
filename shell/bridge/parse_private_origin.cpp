/*
 * Parses the text as a page URL and keeps only its scheme and host. It fails when parsing fails or
 * the host is not a domain name.
 */
#include "bridge/parse_private_origin.hpp"

#include <string>

#include "capability/page_url.hpp"

namespace nuvro {

Result<PrivateOrigin> parse_private_origin(std::string_view text) {
  auto url = parse_page_url(text);
  if (!url || !url->host_is_domain) return fail("the private origin " + std::string(text) + " is not a URL with a host name");
  return PrivateOrigin{std::move(url->scheme), std::move(url->host)};
}

}  // namespace nuvro
