#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "window/data_folder.hpp"

namespace nuvro {
namespace {

Error os_error(int code) {
  return {std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")"};
}

}  // namespace

Result<void> create_data_folder(const std::filesystem::path& folder) {
  // Each component is made with mode 0700 at once, so no folder is ever readable by others,
  // not even for a moment.
  std::filesystem::path current;
  for (const auto& component : folder.lexically_normal()) {
    current /= component;
    if (component.empty()) continue;
    if (::mkdir(current.c_str(), 0700) == 0) continue;
    const int code = errno;
    if (code != EEXIST) return std::unexpected(os_error(code));
    struct stat existing {};
    if (::stat(current.c_str(), &existing) != 0) return std::unexpected(os_error(errno));
    if (!S_ISDIR(existing.st_mode)) return std::unexpected(os_error(ENOTDIR));
  }
  return {};
}

}  // namespace nuvro
