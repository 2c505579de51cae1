#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "capability/scope_lists.hpp"
#include "common/result.hpp"
#include "opener/url_scope_entry.hpp"

namespace nuvro {

using UrlScopeLists = ScopeLists<UrlScopeEntry>;

// Whether `url` may be opened with the program `with`, given the scopes that apply
// (the call's command scopes, then the opener's global scope). An ASCII control
// character in `url` refuses before any scope is looked at; so does a matching deny
// entry in any of them; otherwise some allow entry must match. Refuses with
// "Not allowed to open url <url>" (and " with <with>" when a program was named).
Result<void> check_url_access(std::span<const std::shared_ptr<const UrlScopeLists>> scopes, std::string_view url,
                              const std::optional<std::string>& with);

}  // namespace nuvro
