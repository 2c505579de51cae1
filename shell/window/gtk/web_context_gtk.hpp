#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <optional>
#include <string>

namespace nuvro {

struct WebContextOptions {
  // None: the engine's own default location.
  std::optional<std::filesystem::path> data_folder;
  bool incognito = false;
  std::optional<std::string> language;
};

// The one web context of the run: its profile in the data folder, the page scheme
// registered as secure and open to CORS, and the user's language.
WebKitWebContext* create_web_context(const WebContextOptions& options);

}  // namespace nuvro
