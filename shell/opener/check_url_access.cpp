#include "opener/check_url_access.hpp"

#include <algorithm>

namespace nuvro {
namespace {

bool any_matches(std::span<const std::shared_ptr<const UrlScopeLists>> scopes,
                 std::vector<UrlScopeEntry> UrlScopeLists::*list, std::string_view url,
                 const std::optional<std::string>& with) {
  return std::ranges::any_of(scopes, [&](const auto& scope) {
    return scope && std::ranges::any_of((*scope).*list,
                                        [&](const UrlScopeEntry& entry) { return entry.matches_url(url, with); });
  });
}

// The scope's patterns are globs over the raw text: "http://x\nfile:///etc/passwd" would pass
// "http://*" and reach the system's handler as something else. Blanks stay: links keep them
// in "tel:" and "mailto:" addresses, and the address reaches the handler as one argument.
bool holds_control_character(std::string_view url) {
  return std::ranges::any_of(url, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace

Result<void> check_url_access(std::span<const std::shared_ptr<const UrlScopeLists>> scopes, std::string_view url,
                              const std::optional<std::string>& with) {
  const bool denied = holds_control_character(url) || any_matches(scopes, &UrlScopeLists::deny, url, with);
  if (!denied && any_matches(scopes, &UrlScopeLists::allow, url, with)) return {};
  std::string refusal = "Not allowed to open url " + std::string(url);
  if (with) refusal += " with " + *with;
  return fail(std::move(refusal));
}

}  // namespace nuvro
