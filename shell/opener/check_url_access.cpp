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

}  // namespace

Result<void> check_url_access(std::span<const std::shared_ptr<const UrlScopeLists>> scopes, std::string_view url,
                              const std::optional<std::string>& with) {
  const bool denied = any_matches(scopes, &UrlScopeLists::deny, url, with);
  if (!denied && any_matches(scopes, &UrlScopeLists::allow, url, with)) return {};
  std::string refusal = "Not allowed to open url " + std::string(url);
  if (with) refusal += " with " + *with;
  return fail(std::move(refusal));
}

}  // namespace nuvro
