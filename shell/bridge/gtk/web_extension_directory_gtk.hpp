#pragma once

#include <string>

#include "common/result.hpp"

namespace nuvro {

// The folder "nuvro-web-extension" beside the running program, which holds the
// bridge's web-process extension (the build puts it there for every program that
// asks for it); a failure when the extension is not there.
Result<std::string> bridge_web_extension_directory();

}  // namespace nuvro
