#pragma once

#include "context/app_context.hpp"

namespace halvik {

// Fills the context from the constants compiled into the program; the embedded page's
// asset table becomes part of it.
void build_app_context(nuvro::AppContext& out, nuvro::AssetTable assets);

}  // namespace halvik
