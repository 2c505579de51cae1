// Who may do what: the local-page test, the gate's glob matching and grants, and the
// link opener's URL scope, then `open_url` through the real dispatcher. An input is
// lines: page URL, glob pattern, text to match, URL to open, and optionally the
// program to open it with.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "capability/check_command_access.hpp"
#include "capability/glob_match.hpp"
#include "capability/glob_pattern.hpp"
#include "capability/is_local_page.hpp"
#include "capability/read_global_scope.hpp"
#include "capability/scheme_registry.hpp"
#include "common/utf8_lossy.hpp"
#include "fuzz/bridge_fixture.hpp"
#include "opener/check_url_access.hpp"

namespace {

using halvik::fuzz::require;

bool opens_by_scheme(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("https://") || url.starts_with("mailto:") ||
         url.starts_with("tel:");
}

bool is_local(std::string_view page_url) {
  static const nuvro::SchemeRegistry no_schemes;
  return nuvro::is_local_page(page_url, {"nuvro", "localhost"}, no_schemes);
}

void check_local_page(std::string_view page_url) {
  static const nuvro::SchemeRegistry no_schemes;
  // Implication: whatever is_local_page accepts must also pass the looser may_be_local_page.
  require(!is_local(page_url) || halvik::fuzz::may_be_local_page(page_url), "only the private origin is local",
          page_url);
  // Served over http, the private origin has https as its twin and nothing else.
  if (nuvro::is_local_page(page_url, {"http", "nuvro.localhost"}, no_schemes)) {
    // Six lowercased characters are enough to test for "http:" and "https:".
    std::string lower(page_url.substr(0, 6));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    require(lower.starts_with("http:") || lower.starts_with("https:"), "an http origin is local only over http(s)",
            page_url);
  }
}

void check_glob(std::string_view pattern, std::string_view text) {
  const bool matched = nuvro::glob_match(pattern, text);
  // fnmatch reads C strings, so a NUL never matches rather than cutting the text short.
  // The program's own patterns never hold one.
  if (pattern.find('\0') != std::string_view::npos || text.find('\0') != std::string_view::npos) {
    // Once a NUL has forced a non-match, the remaining checks are skipped.
    require(!matched, "a text or pattern with NUL never matches", text);
    return;
  }
  // The prepared pattern must agree with the one-shot matcher on every input without NUL.
  require(nuvro::GlobPattern(std::string(pattern)).matches(text) == matched,
          "a prepared pattern matches like the matcher", pattern);
  // With no '*', '?', '[' or '\\', the pattern "abc" must match "abc" and nothing else.
  if (pattern.find_first_of("*?[\\") == std::string_view::npos)
    require(matched == (pattern == text), "a pattern without wildcards matches only itself", pattern);
  if (pattern == "*") require(matched, "* matches everything", text);
}

void check_gate(std::string_view page_url) {
  const bool local = is_local(page_url);
  // Each page is tried both from window "main" and from another window, so the check covers the
  // window half of the grant as well as the origin half.
  for (const std::string_view window : {"main", "other"}) {
    const nuvro::CommandCaller caller{
        .origin = {.local = local, .url = page_url},
        .webview_label = window,
        .window_label = [window] { return std::string(window); },
    };
    const auto allowed = nuvro::check_command_access(*halvik::fuzz::program_capabilities(), "plugin:opener|open_url", caller);
    // Implication: a grant may only come when the page is local and the window is "main".
    require(!allowed || (local && window == "main"), "the opener is granted only to local pages of window main",
            page_url);
  }
}

void check_url_scope(std::string_view url, const std::optional<std::string>& with) {
  const auto global = nuvro::read_global_scope<nuvro::UrlScopeEntry>(*halvik::fuzz::program_capabilities(), "opener");
  require(global.has_value(), "the opener's scope reads");
  // A one-element array holding only the global scope, with no command-level scope.
  const std::shared_ptr<const nuvro::UrlScopeLists> scopes[] = {*global};
  const bool allowed = nuvro::check_url_access(scopes, url, with).has_value();
  const bool expected = !with && opens_by_scheme(url) && !halvik::fuzz::holds_control_character(url);
  require(allowed == expected, "the scope allows http, https, mailto and tel without a program", url);
}

void check_open_url(std::string_view page_url, std::string_view url, const std::optional<std::string>& with) {
  nlohmann::json payload{{"url", std::string(url)}};
  if (with) payload["with"] = *with;
  nuvro::BridgeCall call;
  call.cmd = "plugin:opener|open_url";
  call.callback = 1;
  call.error = 2;
  call.origin_url = page_url;
  call.payload = std::move(payload);
  // The right key, so the dispatcher accepts the call and its answer can be counted.
  call.invoke_key = halvik::fuzz::run_key;

  halvik::fuzz::BridgeFixture fixture;
  halvik::fuzz::AnswerCounter counter;
  fixture.route().dispatch(std::move(call), [&](nuvro::BridgeAnswer) { counter.count("open_url"); });
  // open_url may answer from a worker task, so the count is read only after settle.
  fixture.settle();
  require(counter.answers() == 1, "open_url is answered exactly once");
  fixture.check_opener_requests();
}

// A page's arguments arrive as parsed JSON, which is UTF-8.
bool is_utf8(std::string_view text) { return nuvro::to_valid_utf8(text) == text; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view page_url = halvik::fuzz::take_line(input);
  const std::string_view pattern = halvik::fuzz::take_line(input);
  const std::string_view text = halvik::fuzz::take_line(input);
  const std::string_view url = halvik::fuzz::take_line(input);
  // with is set whenever anything follows the fourth line; "\n" left over gives an empty program
  // name rather than none.
  const std::optional<std::string> with =
      input.empty() ? std::nullopt : std::optional<std::string>(halvik::fuzz::take_line(input));

  check_local_page(page_url);
  check_glob(pattern, text);
  check_gate(page_url);
  check_url_scope(url, with);
  // Text that is not UTF-8 is skipped, since a page's JSON arguments could never carry it.
  if (is_utf8(url) && (!with || is_utf8(*with))) check_open_url(page_url, url, with);
  return 0;
}
