#pragma once

#include <cstddef>
#include <source_location>

#include "context/app_context.hpp"

namespace halvik {

inline constexpr const char* context_thread_name = "generated nuvro context creation";
inline constexpr std::size_t context_thread_stack_size = 8 * 1024 * 1024;

using ContextTask = void (*)(nuvro::AppContext& out, nuvro::AssetTable assets);

// Builds the context, which takes over the asset table, on a thread of its own with the given stack and waits for it.
// A thread that cannot be created ends the process with the fatal report, which names
// the start-up step that asked for the thread.
nuvro::AppContext build_context_on_thread(ContextTask task, nuvro::AssetTable assets,
                                          std::size_t stack_size = context_thread_stack_size,
                                          const std::source_location& where = std::source_location::current());

}  // namespace halvik
