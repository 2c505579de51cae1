#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace nuvro {

// The user's answers to position requests, one per origin, as kept in a JSON file of
// the data folder so that each origin is asked once. Reading and writing the file is
// the backend's.
class PositionPermissions {
 public:
  PositionPermissions() = default;
  // The answers in the file's text; text that holds none (broken, or not an object)
  // counts as no answers yet.
  static PositionPermissions from_stored(std::string_view text);

  // True allowed, false denied, none not asked yet.
  std::optional<bool> choice(std::string_view origin) const;
  // Keeps the answer; yields the file's new text, with every answer kept.
  std::string remember(std::string_view origin, bool allowed);

 private:
  std::map<std::string, bool, std::less<>> choices_;
};

inline constexpr std::string_view position_permissions_file_name = "position-permissions.json";

// "scheme://host[:port]" of an absolute URI, scheme and host in lower case; none for a URI
// without an authority (about:, data:).
std::optional<std::string> origin_of(std::string_view uri);

}  // namespace nuvro
