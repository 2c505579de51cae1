#pragma once

namespace halvik {

// The program's entry: prepares the window layer and hands control to it for good.
[[noreturn]] void launch_app();

}  // namespace halvik
