#pragma once

#include <optional>
#include <utility>

#include "capability/glob_pattern.hpp"
#include "capability/page_origin.hpp"

namespace nuvro {

// Which pages a grant applies to: local pages, or remote pages whose URL
// matches a pattern.
class ExecutionContext {
 public:
  static ExecutionContext local() { return ExecutionContext(std::nullopt); }
  static ExecutionContext remote(GlobPattern url) { return ExecutionContext(std::move(url)); }

  bool is_local() const { return !remote_url_; }
  // The URL pattern of a remote context; none for a local one.
  const std::optional<GlobPattern>& remote_url() const { return remote_url_; }

  bool matches(const PageOrigin& origin) const {
    if (origin.local) return is_local();
    return remote_url_ && remote_url_->matches(origin.url);
  }

  friend bool operator==(const ExecutionContext&, const ExecutionContext&) = default;

 private:
  explicit ExecutionContext(std::optional<GlobPattern> remote_url) : remote_url_(std::move(remote_url)) {}

  std::optional<GlobPattern> remote_url_;
};

}  // namespace nuvro
