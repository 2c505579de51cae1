#include "capability/page_url.hpp"

#include <uriparser/Uri.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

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

bool is_hex_digit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Bytes that RFC 3986 allows anywhere in a URI. '[' and ']' are left out: only an IP
// literal may hold them.
bool is_uri_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x80 && std::isalnum(byte) != 0) || std::string_view("-._~:/?#@!$&'()*+,;=%").contains(c);
}

// The text with what a URI may not hold percent-encoded: bytes outside the URI
// alphabet, '%' without two hex digits, every '#' after the first. Engines leave such
// bytes unescaped in a path, query or fragment. `first_change` is the offset of the
// first byte encoded (the text's length when none was).
std::string escape_for_parsing(std::string_view text, std::size_t& first_change) {
  static constexpr std::string_view hex = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  first_change = text.size();
  bool fragment = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool escape_sequence =
        c == '%' && i + 2 < text.size() && is_hex_digit(text[i + 1]) && is_hex_digit(text[i + 2]);
    const bool keep = c == '%' ? escape_sequence : c == '#' ? !std::exchange(fragment, true) : is_uri_byte(c);
    if (keep) {
      escaped += c;
      continue;
    }
    first_change = std::min(first_change, i);
    const auto byte = static_cast<unsigned char>(c);
    escaped += '%';
    escaped += hex[byte >> 4];
    escaped += hex[byte & 0xF];
  }
  return escaped;
}

// Where the scheme and authority of a parsed URI end, as an offset into `text`.
std::size_t authority_end(const UriUriA& uri, std::string_view text) {
  const char* end = uri.scheme.afterLast;
  for (const UriTextRangeA* range : {&uri.userInfo, &uri.hostText, &uri.portText})
    if (range->afterLast != nullptr) end = std::max(end, range->afterLast);
  return static_cast<std::size_t>(end - text.data());
}

}  // namespace

std::optional<PageUrl> parse_page_url(std::string_view text) {
  std::string escaped;  // what `parsed` points into when the text itself does not parse
  ParsedUri parsed;
  if (!parsed.parse(text)) {
    // Read again with the offending bytes escaped, but only when all of them lie past
    // the scheme and authority, which alone decide where the page comes from.
    std::size_t first_change = 0;
    escaped = escape_for_parsing(text, first_change);
    if (!parsed.parse(escaped) || parsed.uri().scheme.first == nullptr ||
        authority_end(parsed.uri(), escaped) > first_change)
      return std::nullopt;
  }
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
