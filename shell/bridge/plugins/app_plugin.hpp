#pragma once

#include <string_view>

#include "bridge/plugin.hpp"
#include "context/app_identity.hpp"
#include "context/package_details.hpp"
#include "common/result.hpp"

namespace nuvro {

// The window layer's version: the program's, as it is built into it.
std::string_view nuvro_layer_version();

// `app`: what the page may ask about the application.
//   name, version -> the package's name and version; identifier -> the application
//   identifier; nuvro_version -> the window layer's version; bundle_type -> null (not
//   run from an installer bundle); supports_multiple_windows -> true;
//   register_listener, remove_listener -> an error: there are no application events
//   to listen to on this platform.
class AppPlugin final : public Plugin {
 public:
  AppPlugin(AppIdentity identity, PackageDetails package);

  std::string_view name() const override { return "app"; }
  bool handle(std::string_view command, BridgeCall& call, const BridgeResolver& resolver) override;

 private:
  AppIdentity identity_;
  PackageDetails package_;
};

}  // namespace nuvro
