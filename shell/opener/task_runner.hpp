#pragma once

#include <functional>

namespace nuvro {

// Runs a task off the main thread, at some later time.
using TaskRunner = std::function<void(std::function<void()>)>;

}  // namespace nuvro
