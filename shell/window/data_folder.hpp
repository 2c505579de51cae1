#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/result.hpp"

namespace nuvro {

// What decides where the web view keeps its profile.
struct DataFolderInputs {
  // The window's own data folder setting, when it names one.
  std::optional<std::string> data_directory_setting;
  // $XDG_DATA_HOME and the user's home folder, when they are known.
  std::optional<std::string> xdg_data_home;
  std::optional<std::string> home;
  std::string identifier;
};

// The window's setting when given; otherwise the user's data folder ($XDG_DATA_HOME when it
// is an absolute path, else ~/.local/share) joined with the application identifier. None
// when no home is known: the engine then keeps its own default location.
std::optional<std::filesystem::path> data_folder_path(const DataFolderInputs& inputs);

// Creates the folder and every missing parent, each readable by the user only. An existing
// folder is left as it is. Fails with the system's error text and code.
Result<void> create_data_folder(const std::filesystem::path& folder);

}  // namespace nuvro
