/*
 * Chooses how the system opens a target: a named program comes first, then an existing folder,
 * which is made absolute and opened in the file manager, and otherwise the default handler.
 */
#include "opener/open_target.hpp"

#include <filesystem>

#include "opener/make_absolute.hpp"

namespace nuvro {
namespace {

bool names_folder(const std::string& target) {
  // An empty target is never a folder, so it goes on to the default handler.
  if (target.empty() || target.find('\0') != std::string::npos) return false;
  std::error_code error;
  // The error_code overload keeps a missing or unreadable path from throwing; such a target counts
  // as not a folder.
  return std::filesystem::is_directory(target, error);
}

}  // namespace

Result<void> open_target(OpenerSystem& system, const std::string& target, const std::optional<std::string>& program) {
  // The system calls read C strings, which would end the target early.
  if (target.find('\0') != std::string::npos || (program && program->find('\0') != std::string::npos)) {
    return fail("the target or program to open contains a NUL character");
  }
  if (program) return system.open_with_program(target, *program);
  if (names_folder(target)) {
    Result<std::filesystem::path> folder = make_absolute(target, current_working_directory);
    if (!folder) return std::unexpected(std::move(folder.error()));
    return system.open_folder(*folder);
  }
  return system.open_with_default_handler(target);
}

}  // namespace nuvro
