#include "window/position_permissions.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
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

PositionPermissions::PositionPermissions(std::filesystem::path file) : file_(std::move(file)) {
  std::ifstream in(file_);
  if (!in) return;
  const auto stored = nlohmann::json::parse(in, nullptr, false);
  if (!stored.is_object()) return;
  for (const auto& [origin, answer] : stored.items())
    if (answer == "allow" || answer == "deny") choices_[origin] = answer == "allow";
}

std::optional<bool> PositionPermissions::choice(std::string_view origin) const {
  const auto found = choices_.find(origin);
  if (found == choices_.end()) return std::nullopt;
  return found->second;
}

Result<void> PositionPermissions::remember(std::string_view origin, bool allowed) {
  choices_[std::string(origin)] = allowed;
  nlohmann::json stored = nlohmann::json::object();
  for (const auto& [known, allow] : choices_) stored[known] = allow ? "allow" : "deny";

  // Written beside the file and moved over it, so a crash never leaves half a file.
  std::filesystem::path temporary = file_;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << stored.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out.flush()) return fail("cannot write " + temporary.string());
  }
  std::error_code error;
  std::filesystem::rename(temporary, file_, error);
  if (error) return fail("cannot replace " + file_.string() + ": " + error.message());
  return {};
}

std::optional<std::string> origin_of(std::string_view uri) {
  const auto scheme_end = uri.find("://");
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
