#include "src/context_thread.hpp"

#include <pthread.h>

#include <cstring>
#include <memory>
#include <optional>

#include "common/fatal.hpp"
#include "common/thread_name.hpp"

namespace halvik {
namespace {

// Shared by the start-up thread and the context thread. The context thread writes it
// before it ends; start-up reads it only after the join, so it needs no lock.
struct ResultCell {
  std::optional<nuvro::AppContext> context;
};

struct WorkItem {
  ContextTask task;
  nuvro::AssetTable assets;
  std::shared_ptr<ResultCell> cell;
};

void* context_thread_main(void* raw) {
  std::unique_ptr<WorkItem> work(static_cast<WorkItem*>(raw));
  nuvro::set_current_thread_name(context_thread_name);
  nuvro::AppContext context;
  work->task(context, std::move(work->assets));
  work->cell->context = std::move(context);
  return nullptr;
}

std::string thread_error(int code) {
  return std::string("unable to create thread with 8MiB stack: ") + std::strerror(code) + " (os error " +
         std::to_string(code) + ")";
}

}  // namespace

nuvro::AppContext build_context_on_thread(ContextTask task, nuvro::AssetTable assets, std::size_t stack_size,
                                          const std::source_location& where) {
  auto cell = std::make_shared<ResultCell>();
  auto work = std::make_unique<WorkItem>(WorkItem{task, std::move(assets), cell});

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // Thread stacks here are mappings: untouched pages are reserved, not committed.
  int code = pthread_attr_setstacksize(&attributes, stack_size);
  pthread_t thread{};
  if (code == 0) code = pthread_create(&thread, &attributes, context_thread_main, work.get());
  pthread_attr_destroy(&attributes);
  if (code != 0) nuvro::fatal(thread_error(code), where);
  work.release();  // the thread owns it now

  pthread_join(thread, nullptr);
  // Every failure on the context thread ends the process, so the cell holds a context.
  return std::move(*cell->context);
}

}  // namespace halvik
