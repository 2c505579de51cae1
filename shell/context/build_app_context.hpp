#pragma once

#include "context/app_context.hpp"

namespace halvik {

// Fills the context from the constants compiled into the program.
void build_app_context(nuvro::AppContext& out);

}  // namespace halvik
