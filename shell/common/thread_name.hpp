#pragma once

#include <string>
#include <string_view>

namespace nuvro {

// The name under which failures of the calling thread are reported: "main" for the
// process's main thread, "<unnamed>" for others until they name themselves.
void set_current_thread_name(std::string_view name);
const std::string& current_thread_name();

// The operating system's identifier of the calling thread.
unsigned long current_thread_os_id();

}  // namespace nuvro
