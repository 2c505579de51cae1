/*
 * Keeps per-origin allow/deny answers for position requests and converts them to and from the text
 * of their JSON file. Reading tolerates broken text. Every `remember` returns the whole file's new
 * contents rather than a change. `origin_of` reduces a URI to the origin key under which answers
 * are kept.
 */
#include "window/position_permissions.hpp"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace nuvro {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

PositionPermissions PositionPermissions::from_stored(std::string_view text) {
  PositionPermissions permissions;
  // Parsing without exceptions yields a discarded value on bad text, which fails the object check
  // below and gives empty permissions.
  const auto stored = nlohmann::json::parse(text, nullptr, false);
  if (!stored.is_object()) return permissions;
  for (const auto& [origin, answer] : stored.items())
    if (answer == "allow" || answer == "deny") permissions.choices_[origin] = answer == "allow";
  return permissions;
}

std::optional<bool> PositionPermissions::choice(std::string_view origin) const {
  const auto found = choices_.find(origin);
  if (found == choices_.end()) return std::nullopt;
  return found->second;
}

std::string PositionPermissions::remember(std::string_view origin, bool allowed) {
  choices_[std::string(origin)] = allowed;
  nlohmann::json stored = nlohmann::json::object();
  // The whole map is rewritten on each call, so the text always holds every answer, sorted by
  // origin through the map's ordering.
  for (const auto& [known, allow] : choices_) stored[known] = allow ? "allow" : "deny";
  return stored.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<std::string> origin_of(std::string_view uri) {
  const auto scheme_end = uri.find("://");
  // A URI without "://", or one starting with it, has no scheme and so no origin.
  if (scheme_end == std::string_view::npos || scheme_end == 0) return std::nullopt;
  const std::string_view rest = uri.substr(scheme_end + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // Credentials are not part of an origin.
  if (const auto at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);
  if (authority.empty()) return std::nullopt;
  return lower(uri.substr(0, scheme_end)) + "://" + lower(authority);
}

}  // namespace nuvro
