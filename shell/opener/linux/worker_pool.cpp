#include "opener/linux/worker_pool.hpp"

#include <glib.h>

#include <memory>

#include "common/fatal.hpp"

namespace nuvro {
namespace {

// Enough for several calls that wait on the system at once.
constexpr int max_workers = 8;

void run_one(gpointer data, gpointer) {
  std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()>*>(data));
  (*task)();
}

}  // namespace

TaskRunner make_worker_pool() {
  GError* error = nullptr;
  // Shared (not exclusive) threads are made when needed, so no creation can fail here.
  GThreadPool* pool = g_thread_pool_new(run_one, nullptr, max_workers, FALSE, &error);
  if (pool == nullptr) fatal(std::string("cannot start the opener's worker pool: ") + error->message);
  return [pool](std::function<void()> task) {
    g_thread_pool_push(pool, new std::function<void()>(std::move(task)), nullptr);
  };
}

}  // namespace nuvro
