#pragma once

#include <webkit2/webkit2.h>

#include "assets/asset_security_settings.hpp"
#include "assets/asset_table.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace nuvro {

struct WebContextOptions {
  // None: the engine's own default location.
  std::optional<std::filesystem::path> data_folder;
  bool incognito = false;
  std::optional<std::string> language;
  // The embedded page, answered under the private origin.
  std::shared_ptr<const AssetTable> assets;
  // The origin that asset answers name as allowed.
  std::string window_origin;
  AssetSecuritySettings asset_security;
};

// The one web context of the run: its profile in the data folder, the page scheme
// registered as secure and open to CORS, and the user's language.
WebKitWebContext* create_web_context(const WebContextOptions& options);

}  // namespace nuvro
