#pragma once

#include <memory>

#include "bridge/plugin.hpp"

namespace nuvro {

// The link opener: hands outside links to the system's default handler.
std::unique_ptr<Plugin> make_opener_plugin();

}  // namespace nuvro
