#pragma once

#include "opener/task_runner.hpp"

namespace nuvro {

// Runs tasks on a pool of worker threads that lives as long as the process.
TaskRunner make_worker_pool();

}  // namespace nuvro
