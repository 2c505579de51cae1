// The asset scheme's request → answer path over the embedded page. An input is the
// request URI: path, query and fragment, percent-encoded or not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "assets/asset_key.hpp"
#include "assets/embedded_asset_table.hpp"
#include "assets/requested_asset_path.hpp"
#include "assets/serve_asset_request.hpp"
#include "common/utf8_lossy.hpp"
#include "fuzz/bridge_fixture.hpp"

namespace {

using halvik::fuzz::require;

// The origin that serve_asset_request receives as the window's origin; check_answer requires the
// single Access-Control-Allow-Origin value to equal it.
constexpr std::string_view window_origin = "nuvro://localhost";
// The prefix that the path invariants below strip off the URI before re-encoding it.
constexpr std::string_view origin_prefix = "nuvro://localhost";

// Encodes every byte except '/' as %XX with uppercase hex, so the separators stay put while
// everything else changes form; for example "/a b" becomes "/%61%20%62".
std::string percent_encoded(std::string_view path) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    if (c == '/') {
      out += c;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
  }
  return out;
}

// Counts by exact, case-sensitive name, so a header sent as "content-type" would not count toward
// "Content-Type".
std::size_t count_headers(const nuvro::SchemeAnswer& answer, std::string_view name) {
  std::size_t count = 0;
  for (const nuvro::HttpHeader& header : answer.headers) count += header.name == name ? 1 : 0;
  return count;
}

void check_answer(const nuvro::AssetTable& table, const nuvro::SchemeAnswer& answer, std::string_view uri) {
  // Every path falls back to the page document, so the embedded page answers them all.
  require(answer.status == 200, "every asset request is answered with a file", uri);
  require(count_headers(answer, "Content-Type") == 1, "one content type");
  require(count_headers(answer, "Access-Control-Allow-Origin") == 1, "one allowed origin");
  for (const nuvro::HttpHeader& header : answer.headers) {
    require(nuvro::is_valid_header_value(header.value), "header values are valid", header.name);
    if (header.name == "Access-Control-Allow-Origin") require(header.value == window_origin, "the window origin");
  }
  // Only the page document carries a Content-Security-Policy header, so its presence splits the
  // answer into the page case and the stored-file case.
  const bool page = count_headers(answer, "Content-Security-Policy") == 1;
  if (!page) {
    // Anything but a page goes out as stored.
    const std::string requested = nuvro::requested_asset_path(uri);
    bool stored = false;
    // The three keys mirror how a request path may name a file: as itself, without ".html", or as
    // a folder holding index.html. Any one of them equal to the body is enough.
    for (const std::string& key : {requested, requested + ".html", requested + "/index.html"})
      stored = stored || table.get(nuvro::asset_key(key)) == answer.body;
    require(stored, "the answer is the stored file", uri);
  } else {
    // The body's bytes are read as characters so that UTF-8 repair can be compared with the
    // original; repair that changes nothing means the bytes were already UTF-8.
    const std::string_view text(reinterpret_cast<const char*>(answer.body.data()), answer.body.size());
    require(nuvro::to_valid_utf8(text) == text, "a page goes out as UTF-8");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Both statics are built on the first input and then shared by every later one, so table and
  // settings must not depend on the input.
  static const nuvro::AssetTable table = nuvro::embedded_asset_table();
  static const nuvro::AssetSecuritySettings security = [] {
    nuvro::AssetSecuritySettings settings;
    settings.content_security_policy =
        nuvro::CspPolicy::parse("default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'");
    settings.headers.x_content_type_options = "nosniff";
    return settings;
  }();

  // The raw bytes become the URI unchanged, including NULs and text that is not UTF-8.
  const std::string uri(reinterpret_cast<const char*>(data), size);
  const nuvro::SchemeAnswer answer =
      nuvro::serve_asset_request(table, nuvro::SchemeRequest{"GET", uri, {{"Accept-Encoding", "br"}}},
                                 window_origin, security);
  check_answer(table, answer, uri);

  const std::string requested = nuvro::requested_asset_path(uri);
  require(nuvro::to_valid_utf8(requested) == requested, "the requested path is UTF-8", uri);

  // Query and fragment do not change the path; neither does percent-encoding it.
  if (uri.starts_with(origin_prefix)) {
    const std::string_view path = std::string_view(uri).substr(origin_prefix.size());
    // The invariants apply only when the path has no '?', '#' or '%'. Otherwise the appended query
    // could merge with one already there, and re-encoding a '%' would change what decoding yields.
    if (path.find_first_of("?#%") == std::string_view::npos) {
      require(nuvro::requested_asset_path(uri + "?q=1#top") == requested, "query and fragment are cut", uri);
      require(nuvro::requested_asset_path(std::string(origin_prefix) + percent_encoded(path)) == requested,
              "a percent-encoded path reads the same", uri);
    }
  }
  return 0;
}
