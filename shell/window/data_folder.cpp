/*
 * Picks the web view's profile folder from the window setting, then an absolute $XDG_DATA_HOME,
 * then the home folder, and the first that applies wins.
 */
#include "window/data_folder.hpp"

namespace nuvro {

std::optional<std::filesystem::path> data_folder_path(const DataFolderInputs& inputs) {
  // The setting is taken as given, even when it is empty or relative.
  if (inputs.data_directory_setting) return std::filesystem::path(*inputs.data_directory_setting);
  // A relative $XDG_DATA_HOME is invalid and must be ignored.
  if (inputs.xdg_data_home && !inputs.xdg_data_home->empty() &&
      std::filesystem::path(*inputs.xdg_data_home).is_absolute())
    return std::filesystem::path(*inputs.xdg_data_home) / inputs.identifier;
  // An empty home counts as unknown, just like a missing one.
  if (inputs.home && !inputs.home->empty())
    return std::filesystem::path(*inputs.home) / ".local" / "share" / inputs.identifier;
  return std::nullopt;
}

}  // namespace nuvro
