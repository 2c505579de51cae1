#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.hpp"
#include "opener/program_condition.hpp"

namespace nuvro {

// One entry of the opener's scope: a glob pattern over URLs (`url`) or over file
// paths (`path`, which no URL ever matches), with an optional program condition
// (`app`).
struct UrlScopeEntry {
  enum class Kind { url, path };

  Kind kind = Kind::url;
  std::string pattern;
  ProgramCondition program = ProgramCondition::no_program();

  static Result<UrlScopeEntry> from_scope_value(const nlohmann::json& value);

  // Whether the entry covers opening `url` with the program `with`; the pattern must match
  // the whole text, case-sensitively.
  bool matches_url(std::string_view url, const std::optional<std::string>& with) const;

  friend bool operator==(const UrlScopeEntry&, const UrlScopeEntry&) = default;
};

}  // namespace nuvro
