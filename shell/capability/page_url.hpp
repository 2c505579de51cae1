#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuvro {

// The parts of a page URL that decide whether the page is local.
struct PageUrl {
  std::string scheme;               // lower case
  std::string host;                 // lower case for a domain; empty when there is none
  bool host_is_domain = false;      // false for IP literals and missing hosts
  std::optional<std::string> port;  // none when absent, empty or the scheme's default
};

// None when the text is not an absolute URL. Bytes that engines leave unescaped in a
// path, query or fragment but RFC 3986 forbids (`|`, `{`, `[`, non-ASCII, …) count as
// percent-encoded there; anywhere before the path they make the text no URL.
std::optional<PageUrl> parse_page_url(std::string_view text);

}  // namespace nuvro
