/*
 * Parses a configured CSP header into directives. For each page it replaces the nonce tokens in
 * the page text with fresh random numbers, adds those nonces and the build-time hash sources to
 * script-src and style-src, and then serialises the header again. The policy argument is a value,
 * so additions never reach the caller's policy. Scripts are handled before styles, so when neither
 * directive exists yet, script-src is appended first.
 */
#include "assets/content_security_policy.hpp"

#include <algorithm>
#include <cstdint>
#include <random>
#include <ranges>

namespace nuvro {

namespace {

bool is_policy_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Runs of policy whitespace separate words and are dropped, so " a  b " yields "a" and "b".
std::vector<std::string> split_at_space(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && is_policy_space(text[at])) {
      ++at;
    }
    const std::size_t start = at;
    while (at < text.size() && !is_policy_space(text[at])) {
      ++at;
    }
    if (at > start) {
      words.emplace_back(text.substr(start, at - start));
    }
  }
  return words;
}

// A nonce must not be guessable by the page's scripts: eight bytes from the
// operating system's generator.
std::uint64_t fresh_nonce() {
  std::random_device device("/dev/urandom");
  const std::uint64_t high = device();
  const std::uint64_t low = device();
  return (high << 32) | (low & 0xFFFFFFFFULL);
}

std::vector<std::uint64_t> replace_tokens(std::string& text, std::string_view token) {
  std::vector<std::uint64_t> nonces;
  std::size_t at = text.find(token);
  while (at != std::string::npos) {
    const std::uint64_t nonce = fresh_nonce();
    // A 64-bit nonce has at most 20 decimal digits.
    const std::string digits = std::to_string(nonce);
    text.replace(at, token.size(), digits);
    nonces.push_back(nonce);
    // The search resumes after the inserted digits, so the digits can never be part of a match and
    // each token gets its own nonce.
    at = text.find(token, at + digits.size());
  }
  return nonces;
}

CspDirective& directive_named(CspPolicy& policy, std::string_view name) {
  const auto found = std::ranges::find(policy.directives, name, &CspDirective::name);
  if (found != policy.directives.end()) {
    return *found;
  }
  // A directive the policy lacks is appended last, with no sources.
  return policy.directives.emplace_back(CspDirective{std::string(name), {}});
}

void add_sources(CspPolicy& policy, std::string& page_text, std::string_view directive_name,
                 std::string_view token, const std::vector<std::string_view>& hashes,
                 const CspExemption& exemption) {
  // Exempt directives return before any token is replaced, so their tokens stay in the page text.
  if (exemption.exempts(directive_name)) {
    return;
  }
  const std::vector<std::uint64_t> nonces = replace_tokens(page_text, token);
  // With no token in the page and no hash, the policy is left as it was for this directive.
  if (nonces.empty() && hashes.empty()) {
    return;
  }
  CspDirective& directive = directive_named(policy, directive_name);
  // 'self' is added only if missing; an empty script-src with one token and one hash ends as
  // "'self' 'nonce-N' hash".
  if (std::ranges::find(directive.sources, "'self'") == directive.sources.end()) {
    directive.sources.emplace_back("'self'");
  }
  for (const std::uint64_t nonce : nonces) {
    directive.sources.push_back("'nonce-" + std::to_string(nonce) + "'");
  }
  for (const std::string_view hash : hashes) {
    directive.sources.emplace_back(hash);
  }
}

}  // namespace

CspPolicy CspPolicy::parse(std::string_view text) {
  CspPolicy policy;
  // Empty parts, such as those around a trailing ';', are skipped; the first word is the name and
  // the rest are its sources.
  for (const auto part : std::views::split(text, ';')) {
    std::vector<std::string> words = split_at_space(std::string_view(part.begin(), part.end()));
    if (words.empty()) {
      continue;
    }
    CspDirective directive{std::move(words.front()), {}};
    directive.sources.assign(std::make_move_iterator(words.begin() + 1),
                             std::make_move_iterator(words.end()));
    policy.directives.push_back(std::move(directive));
  }
  return policy;
}

std::string CspPolicy::header_value() const {
  std::string value;
  for (const CspDirective& directive : directives) {
    // The separator goes only between directives, so an empty policy gives an empty string.
    if (!value.empty()) {
      value += "; ";
    }
    value += directive.name;
    for (const std::string& source : directive.sources) {
      value += ' ';
      value += source;
    }
  }
  return value;
}

bool CspExemption::exempts(std::string_view directive) const {
  return all || std::ranges::find(directives, directive) != directives.end();
}

std::string apply_content_security_policy(std::string& page_text, CspPolicy policy,
                                          std::span<const CspHashSource> hash_sources,
                                          const CspExemption& exemption) {
  std::vector<std::string_view> script_hashes;
  std::vector<std::string_view> style_hashes;
  for (const CspHashSource& source : hash_sources) {
    (source.kind == CspHashKind::style ? style_hashes : script_hashes).push_back(source.text);
  }
  add_sources(policy, page_text, "script-src", kScriptNonceToken, script_hashes, exemption);
  add_sources(policy, page_text, "style-src", kStyleNonceToken, style_hashes, exemption);
  return policy.header_value();
}

}  // namespace nuvro
