#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/asset_security_settings.hpp"
#include "assets/asset_table.hpp"
#include "capability/capability_set.hpp"
#include "context/app_identity.hpp"
#include "context/icon_image.hpp"
#include "context/package_details.hpp"
#include "context/window_settings.hpp"

namespace nuvro {

// Brownfield: the page runs in the web view's own document, with no isolation frame.
enum class Pattern { brownfield };

struct SecuritySettings {
  std::optional<std::string> csp;
  std::optional<std::string> dev_csp;
  bool freeze_prototype = false;
  // Extra headers for every asset answer.
  SecurityHeaders headers;
};

// Read by nothing at run time: the page always comes from the asset table.
struct BuildSettings {
  std::string dev_url;
  std::string frontend_dist;
};

enum class WebviewInstallMode { download_bootstrapper, fixed_runtime };

struct BundleSettings {
  std::vector<std::string> icons;
  WebviewInstallMode webview_install_mode = WebviewInstallMode::download_bootstrapper;
  // Packaging defaults of other platforms; they change nothing here.
  std::string bundle_version = "1";
  std::string minimum_macos_version = "10.13";
  std::string minimum_ios_version = "15.0";
  std::pair<int, int> dmg_window_size{660, 400};
  std::pair<int, int> dmg_app_position{180, 170};
  std::pair<int, int> dmg_applications_position{480, 170};
};

// Everything about the application that was settled when the program was built.
struct AppContext {
  AppIdentity identity;
  std::vector<WindowSettings> windows;
  SecuritySettings security;
  BuildSettings build;
  BundleSettings bundle;
  // The embedded page; read from the worker threads that answer asset requests.
  std::shared_ptr<const AssetTable> assets;
  std::optional<IconImage> default_window_icon;
  PackageDetails package;
  Pattern pattern = Pattern::brownfield;
  // Shared with every thread that checks a bridge call; never moved once built.
  std::shared_ptr<const CapabilitySet> capabilities;
};

}  // namespace nuvro
