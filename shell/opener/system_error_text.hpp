#pragma once

#include <string>
#include <system_error>

namespace nuvro {

// A failure of the operating system as the page reads it: its message and
// " (os error <code>)".
std::string system_error_text(const std::error_code& code);

}  // namespace nuvro
