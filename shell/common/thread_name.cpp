#include "common/thread_name.hpp"

#include <pthread.h>
#include <unistd.h>

namespace nuvro {
namespace {

std::string initial_name() {
  // The process's first thread is the main thread; others stay unnamed until they say.
  return gettid() == getpid() ? "main" : "<unnamed>";
}

thread_local std::string thread_name = initial_name();

}  // namespace

void set_current_thread_name(std::string_view name) {
  thread_name = std::string(name);
  // The kernel keeps at most 15 bytes of a thread's name; ours stays whole above.
  pthread_setname_np(pthread_self(), thread_name.substr(0, 15).c_str());
}

const std::string& current_thread_name() { return thread_name; }

unsigned long current_thread_os_id() { return static_cast<unsigned long>(gettid()); }

}  // namespace nuvro
