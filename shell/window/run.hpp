#pragma once

#include "common/result.hpp"
#include "context/app_context.hpp"
#include "window/builder.hpp"

namespace nuvro {

// Runs the window layer on the calling (main) thread until the process exits. Returns
// only when the window layer fails before its event loop starts.
Error run(Builder builder, AppContext context);

}  // namespace nuvro
