/*
 * Returns the process's current directory, using the error_code overload so that a failure becomes
 * an error result carrying the system's text instead of an exception.
 */
#include "opener/working_directory.hpp"

#include "opener/system_error_text.hpp"

namespace nuvro {

Result<std::filesystem::path> current_working_directory() {
  std::error_code error;
  std::filesystem::path directory = std::filesystem::current_path(error);
  if (error) return fail(system_error_text(error));
  return directory;
}

}  // namespace nuvro
