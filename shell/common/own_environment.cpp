/*
 * Keeps a process-wide list of environment variable names that started programs must not inherit.
 * Adding appends under a mutex, and reading returns a copy taken under the same mutex, so a caller
 * never sees a half-changed list. A name added twice is kept twice.
 */
#include "common/own_environment.hpp"

#include <mutex>
#include <utility>

namespace nuvro {
namespace {

// Process-wide, like the environment it describes.
struct OwnVariables {
  std::mutex lock;
  std::vector<std::string> names;
};

OwnVariables& own_variables() {
  // A function-local static is built on first use, and C++ makes that first construction
  // thread-safe.
  static OwnVariables variables;
  return variables;
}

}  // namespace

void keep_from_started_programs(std::string name) {
  OwnVariables& variables = own_variables();
  const std::lock_guard guard(variables.lock);
  variables.names.push_back(std::move(name));
}

std::vector<std::string> kept_from_started_programs() {
  OwnVariables& variables = own_variables();
  const std::lock_guard guard(variables.lock);
  return variables.names;
}

}  // namespace nuvro
