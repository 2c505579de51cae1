#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.hpp"

namespace nuvro {

// The user's answers to position requests, one per origin, kept in a JSON file of the
// data folder so that each origin is asked once.
class PositionPermissions {
 public:
  // A missing or unreadable file counts as no answers yet.
  explicit PositionPermissions(std::filesystem::path file);

  // True allowed, false denied, none not asked yet.
  std::optional<bool> choice(std::string_view origin) const;
  // Keeps the answer and writes the whole file anew.
  Result<void> remember(std::string_view origin, bool allowed);

 private:
  std::filesystem::path file_;
  std::map<std::string, bool, std::less<>> choices_;
};

inline constexpr std::string_view position_permissions_file_name = "position-permissions.json";

// "scheme://host[:port]" of an absolute URI, scheme and host in lower case; none for a URI
// without an authority (about:, data:).
std::optional<std::string> origin_of(std::string_view uri);

}  // namespace nuvro
