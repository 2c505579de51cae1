/*
 * Turns a path into an absolute one by joining it to the working directory only when relative,
 * then normalizing it by its text alone.
 */
#include "opener/make_absolute.hpp"

namespace nuvro {

Result<std::filesystem::path> make_absolute(const std::filesystem::path& path,
                                            const WorkingDirectory& working_directory) {
  std::filesystem::path absolute = path;
  if (path.is_relative()) {
    Result<std::filesystem::path> base = working_directory();
    // A failing working directory ends the call with that same error.
    if (!base) return std::unexpected(std::move(base.error()));
    absolute = *base / path;
  }
  // Normalizing after the join lets `..` reach into the base: `x/../a` under `/home/u` becomes
  // `/home/u/a`.
  absolute = absolute.lexically_normal();
  // "/a/b/" names the folder b, whose parent is /a.
  if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
  return absolute;
}

}  // namespace nuvro
