/*
 * Fills the application context from constants compiled into the program. It sets one main window
 * of 1000 by 700 that loads index.html, the bundle icon list and the build settings. The asset
 * table is moved into shared const ownership, and the default window icon is loaded. The package
 * details use the version parsed from its text, and the capability set is built from the program's
 * manifests. A failed parse or capability build ends the process through fatal, since both come
 * from the program itself.
 */
#include "context/build_app_context.hpp"

#include "capability/build_capability_set.hpp"
#include "common/fatal.hpp"
#include "context/load_default_window_icon.hpp"

namespace halvik {
namespace {

constexpr const char* product_name = "Halvik";
constexpr const char* version_text = "0.1.0";
constexpr const char* identifier = "org.halvik.halvik";

nuvro::WindowSettings main_window_settings() {
  nuvro::WindowSettings main;
  main.label = "main";
  main.url = "index.html";
  main.title = product_name;
  main.width = 1000;
  main.height = 700;
  return main;
}

}  // namespace

void build_app_context(nuvro::AppContext& out, nuvro::AssetTable assets) {
  out.identity = {product_name, version_text, identifier};
  out.windows = {main_window_settings()};
  out.build = {"http://127.0.0.1:5173", "../dist"};
  out.bundle.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                      "icons/icon.icns", "icons/icon.ico"};
  // Moved into a shared pointer to const so the asset worker threads can hold it without copying.
  out.assets = std::make_shared<const nuvro::AssetTable>(std::move(assets));
  // May stay empty if the icon fails to decode.
  out.default_window_icon = nuvro::load_default_window_icon();

  auto version = nuvro::parse_semver(version_text);
  // The version is a constant of the program; it cannot fail to parse.
  if (!version) nuvro::fatal(version.error().message);
  out.package = {product_name, *version, {"you"},
                 "Desktop client for reporting incidents and raising SOS alerts",
                 "halvik"};
  out.pattern = nuvro::Pattern::brownfield;

  auto capabilities = nuvro::build_capability_set();
  // Built from the program's own manifests; a failure is a fault of the program.
  if (!capabilities) nuvro::fatal(capabilities.error().message);
  out.capabilities = std::make_shared<const nuvro::CapabilitySet>(std::move(*capabilities));
}

}  // namespace halvik
