#pragma once

#include <filesystem>

#include "common/result.hpp"
#include "context/app_context.hpp"
#include "window/builder.hpp"

namespace nuvro {

struct RunOptions {
  // Where the web engine's helper programs must be for a web view to be made.
  std::filesystem::path runtime_folder;
};

// Runs the window layer on the calling (main) thread until the process exits. Returns
// only when the window layer fails before its event loop starts.
Error run(Builder builder, AppContext context);
Error run(Builder builder, AppContext context, const RunOptions& options);

}  // namespace nuvro
