#include "opener/prepare_reveal_path.hpp"

#include "opener/make_absolute.hpp"

namespace nuvro {

Result<std::filesystem::path> prepare_reveal_path(std::string_view text, const WorkingDirectory& working_directory) {
  if (text.empty()) return fail("cannot make an empty path absolute");
  // No file name holds a NUL; the system calls would cut the text short there.
  if (text.find('\0') != std::string_view::npos) return fail("path doesn't exist");

  Result<std::filesystem::path> absolute = make_absolute(std::filesystem::path(text), working_directory);
  if (!absolute) return absolute;

  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(*absolute, error);
  if (error || !std::filesystem::exists(status)) return fail("path doesn't exist");
  return absolute;
}

}  // namespace nuvro
