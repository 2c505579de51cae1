#pragma once

#include "bridge/app_command_handler.hpp"

namespace halvik {

// The program's entry: prepares the window layer and hands control to it for good.
[[noreturn]] void launch_app();
// The same with another handler of the program's own commands, for test programs.
[[noreturn]] void launch_app(nuvro::AppCommandHandler command_handler);

}  // namespace halvik
