#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/csp_hash_source.hpp"

namespace nuvro {

struct CspDirective {
  std::string name;
  std::vector<std::string> sources;

  friend bool operator==(const CspDirective&, const CspDirective&) = default;
};

// Directives keep the order in which they were configured; new ones go last.
struct CspPolicy {
  std::vector<CspDirective> directives;

  // Splits "name source source; name ..." into directives.
  static CspPolicy parse(std::string_view text);

  // "name source source; name source".
  std::string header_value() const;
};

// Directives whose sources and page tokens the asset answer leaves alone.
struct CspExemption {
  bool all = false;
  std::vector<std::string> directives;

  bool exempts(std::string_view directive) const;
};

inline constexpr std::string_view kScriptNonceToken = "__NUVRO_SCRIPT_NONCE__";
inline constexpr std::string_view kStyleNonceToken = "__NUVRO_STYLE_NONCE__";

// Replaces the nonce tokens in the page text with fresh random numbers and
// adds those nonces and the page's hash sources to the policy; returns the
// header value.
std::string apply_content_security_policy(std::string& page_text, CspPolicy policy,
                                          std::span<const CspHashSource> hash_sources,
                                          const CspExemption& exemption);

}  // namespace nuvro
