#pragma once

#include <memory>

#include "bridge/bridge_resolver.hpp"
#include "bridge/main_thread.hpp"

namespace nuvro {

// Wraps a route's answer function so that it always runs on the main thread: at once
// when answered there, else posted to it. Routes evaluate scripts and finish requests
// with it, which only the main thread may do.
AnswerFunction carry_to_main_thread(AnswerFunction answer, std::shared_ptr<const MainThread> main_thread);

}  // namespace nuvro
