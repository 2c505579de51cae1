#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "assets/asset_security_settings.hpp"
#include "assets/asset_table.hpp"

namespace nuvro::gtk {

// Serves the asset table under the "nuvro" scheme of the web context, as a
// secure, CORS-enabled origin. Files are decoded on worker threads; answers
// name `window_origin` (see window_origin()) as allowed origin. Register once
// per web context.
void register_asset_scheme(WebKitWebContext* context, std::shared_ptr<const AssetTable> table,
                           std::string window_origin, AssetSecuritySettings security = {});

}  // namespace nuvro::gtk
