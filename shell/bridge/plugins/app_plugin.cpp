/*
 * Answers the `app` plug-in's commands from a static table that maps each command name to a
 * function of the application identity and package details. handle looks the name up, runs the
 * function and passes its result, value or error, to resolve_with. An unknown command returns
 * false with the resolver untouched.
 */
#include "bridge/plugins/app_plugin.hpp"

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/resolve_with.hpp"

namespace nuvro {
namespace {

std::string version_text(const SemVer& version) {
  // Semantic version text: 1.2.3 with pre-release "beta" and build "7" gives "1.2.3-beta+7". Empty
  // parts are left out together with their separators.
  std::string text =
      std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch);
  if (!version.pre_release.empty()) text += "-" + version.pre_release;
  if (!version.build.empty()) text += "+" + version.build;
  return text;
}

using Answer = std::function<Result<nlohmann::json>(const AppIdentity&, const PackageDetails&)>;

Result<nlohmann::json> no_app_events(const AppIdentity&, const PackageDetails&) {
  return fail("application events are not available on this platform");
}

const std::map<std::string_view, Answer>& answers() {
  // The table is built once on first use; a function-local static is initialised only once even
  // when first calls race. Its string_view keys point at literals that live for the whole run.
  static const std::map<std::string_view, Answer> table{
      {"name", [](const AppIdentity&, const PackageDetails& p) -> Result<nlohmann::json> { return p.name; }},
      {"version",
       [](const AppIdentity&, const PackageDetails& p) -> Result<nlohmann::json> { return version_text(p.version); }},
      {"identifier", [](const AppIdentity& i, const PackageDetails&) -> Result<nlohmann::json> { return i.identifier; }},
      {"nuvro_version",
       [](const AppIdentity&, const PackageDetails&) -> Result<nlohmann::json> { return nuvro_layer_version(); }},
      {"bundle_type", [](const AppIdentity&, const PackageDetails&) -> Result<nlohmann::json> { return nullptr; }},
      {"supports_multiple_windows",
       [](const AppIdentity&, const PackageDetails&) -> Result<nlohmann::json> { return true; }},
      {"register_listener", no_app_events},
      {"remove_listener", no_app_events},
  };
  return table;
}

}  // namespace

// NUVRO_LAYER_VERSION has to be defined as a string when this file is compiled, or it does not
// build.
std::string_view nuvro_layer_version() { return NUVRO_LAYER_VERSION; }

AppPlugin::AppPlugin(AppIdentity identity, PackageDetails package)
    : identity_(std::move(identity)), package_(std::move(package)) {}

bool AppPlugin::handle(std::string_view command, BridgeCall&, const BridgeResolver& resolver) {
  const auto found = answers().find(command);
  if (found == answers().end()) return false;
  resolve_with(resolver, found->second(identity_, package_));
  return true;
}

}  // namespace nuvro
