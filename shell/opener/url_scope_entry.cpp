/*
 * Builds an opener scope entry from a JSON value and decides whether it covers a URL opened with a
 * given program. from_scope_value takes the pattern from a `url` or `path` text, then reads the
 * `app` condition through read_program_condition. matches_url combines the entry's kind, that
 * condition and a whole-text glob match.
 */
#include "opener/url_scope_entry.hpp"

#include "capability/glob_match.hpp"

namespace nuvro {
namespace {

// Maps `app` as follows: absent gives no_program, a boolean gives any(value), and a string gives
// exactly(name). Any other JSON type fails with the whole entry dumped.
Result<ProgramCondition> read_program_condition(const nlohmann::json& entry) {
  const auto app = entry.find("app");
  if (app == entry.end()) return ProgramCondition::no_program();
  if (app->is_boolean()) return ProgramCondition::any(app->get<bool>());
  if (app->is_string()) return ProgramCondition::exactly(app->get<std::string>());
  return fail("opener scope entry has an `app` that is neither a boolean nor a string: " + entry.dump());
}

}  // namespace

Result<UrlScopeEntry> UrlScopeEntry::from_scope_value(const nlohmann::json& value) {
  if (!value.is_object()) return fail("opener scope entry is not an object: " + value.dump());
  Kind kind;
  std::string pattern;
  // `url` is tried first, so an entry with both texts becomes a url entry. A `url` that is not a
  // string falls through to `path`.
  if (const auto url = value.find("url"); url != value.end() && url->is_string()) {
    kind = Kind::url;
    pattern = url->get<std::string>();
  } else if (const auto path = value.find("path"); path != value.end() && path->is_string()) {
    kind = Kind::path;
    pattern = path->get<std::string>();
  } else {
    return fail("opener scope entry has neither a `url` nor a `path` text: " + value.dump());
  }
  Result<ProgramCondition> program = read_program_condition(value);
  // The condition's error is passed on unchanged.
  if (!program) return std::unexpected(std::move(program.error()));
  return UrlScopeEntry{kind, std::move(pattern), std::move(*program)};
}

bool UrlScopeEntry::matches_url(std::string_view url, const std::optional<std::string>& with) const {
  // The kind is tested first, so a path entry returns false before the condition or the glob is
  // evaluated.
  return kind == Kind::url && program.accepts(with) && glob_match(pattern, url);
}

}  // namespace nuvro
