#pragma once

#include <string>

namespace halvik {

// This run's invoke key: 16 bytes from the system's generator, as Z85.
std::string draw_invoke_key();

}  // namespace halvik
