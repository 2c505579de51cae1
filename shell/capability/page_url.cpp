#include "capability/page_url.hpp"

#include <uriparser/Uri.h>

#include <algorithm>
#include <cctype>

namespace nuvro {
namespace {

std::string lower_ascii(const UriTextRangeA& range) {
  std::string text;
  if (range.first == nullptr) return text;
  text.assign(range.first, range.afterLast);
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool is_default_port(std::string_view scheme, std::string_view port) {
  return (scheme == "http" && port == "80") || (scheme == "https" && port == "443");
}

class ParsedUri {
 public:
  ParsedUri() = default;
  ParsedUri(const ParsedUri&) = delete;
  ParsedUri& operator=(const ParsedUri&) = delete;
  bool parse(std::string_view text) {
    const char* error_position = nullptr;
    parsed_ = uriParseSingleUriExA(&uri_, text.data(), text.data() + text.size(), &error_position) == URI_SUCCESS;
    return parsed_;
  }
  ~ParsedUri() {
    if (parsed_) uriFreeUriMembersA(&uri_);
  }
  const UriUriA& uri() const { return uri_; }

 private:
  UriUriA uri_{};
  bool parsed_ = false;
};

}  // namespace

std::optional<PageUrl> parse_page_url(std::string_view text) {
  ParsedUri parsed;
  if (!parsed.parse(text)) return std::nullopt;
  const UriUriA& uri = parsed.uri();
  if (uri.scheme.first == nullptr) return std::nullopt;

  PageUrl url;
  url.scheme = lower_ascii(uri.scheme);
  url.host = lower_ascii(uri.hostText);
  const bool ip_literal =
      uri.hostData.ip4 != nullptr || uri.hostData.ip6 != nullptr || uri.hostData.ipFuture.first != nullptr;
  url.host_is_domain = !url.host.empty() && !ip_literal;
  std::string port = lower_ascii(uri.portText);
  if (!port.empty() && !is_default_port(url.scheme, port)) url.port = std::move(port);
  return url;
}

}  // namespace nuvro
