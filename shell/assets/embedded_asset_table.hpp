#pragma once

#include "assets/asset_table.hpp"

namespace nuvro {

// The page files embedded when the program was built. Each program links
// exactly one library made by nuvro_embed_assets(), which defines this.
AssetTable embedded_asset_table();

}  // namespace nuvro
