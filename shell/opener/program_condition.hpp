#pragma once

#include <optional>
#include <string>
#include <variant>

namespace nuvro {

// Which `with` program a URL scope entry accepts.
class ProgramCondition {
 public:
  // No condition in the entry: only calls that name no program.
  static ProgramCondition no_program() { return ProgramCondition(NoProgram{}); }
  // `true` accepts any call, `false` none.
  static ProgramCondition any(bool accepted) { return ProgramCondition(accepted); }
  // Only calls whose program is exactly this text.
  static ProgramCondition exactly(std::string program) { return ProgramCondition(std::move(program)); }

  bool accepts(const std::optional<std::string>& program) const {
    if (std::holds_alternative<NoProgram>(condition_)) return !program.has_value();
    if (const bool* accepted = std::get_if<bool>(&condition_)) return *accepted;
    return program.has_value() && *program == std::get<std::string>(condition_);
  }

  friend bool operator==(const ProgramCondition&, const ProgramCondition&) = default;

 private:
  struct NoProgram {
    friend bool operator==(NoProgram, NoProgram) = default;
  };
  using Condition = std::variant<NoProgram, bool, std::string>;

  explicit ProgramCondition(Condition condition) : condition_(std::move(condition)) {}

  Condition condition_;
};

}  // namespace nuvro
