/*
 * Tests build_context_on_thread. A task records the thread's name and stack size and marks the
 * context so the test can see it come back. Death tests check the fatal report when the thread
 * cannot be created and when the task itself fails.
 */
#include "src/context_thread.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <csignal>
#include <limits>

#include "assets/embedded_asset_table.hpp"
#include "common/fatal.hpp"
#include "common/thread_name.hpp"

namespace halvik {
namespace {

// 8 × 1024 × 1024, the default stack size.
constexpr std::size_t eight_mib = 8'388'608;

std::string seen_thread_name;
std::size_t seen_stack_size = 0;

// Notes the thread it runs on: its name and the stack it was given.
void note_the_thread(nuvro::AppContext& out, nuvro::AssetTable) {
  seen_thread_name = nuvro::current_thread_name();
  pthread_attr_t attributes;
  void* stack = nullptr;
  // If the attributes cannot be read, the seen size stays 0 and the stack check fails.
  if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
    pthread_attr_getstack(&attributes, &stack, &seen_stack_size);
    pthread_attr_destroy(&attributes);
  }
  // A marker that proves this context is the one handed back after the join.
  out.identity.product_name = "built";
}

void fail_the_build(nuvro::AppContext&, nuvro::AssetTable) { nuvro::fatal("context could not be built"); }

TEST(ContextThread, BuildsOnANamedThreadWithAnEightMebibyteStackAndHandsTheContextBack) {
  seen_thread_name.clear();
  seen_stack_size = 0;
  const nuvro::AppContext context = build_context_on_thread(note_the_thread, nuvro::embedded_asset_table());
  EXPECT_EQ(context.identity.product_name, "built");
  EXPECT_EQ(seen_thread_name, "generated nuvro context creation");
  EXPECT_EQ(seen_stack_size, eight_mib);
}

TEST(ContextThreadDeathTest, ThreadThatCannotBeCreatedEndsStartUpFromMain) {
  // A stack of half the size_t range cannot be granted. The report names the main thread and
  // points at this file through the default source_location, and it still says 8MiB whatever size
  // was asked.
  EXPECT_EXIT(build_context_on_thread(note_the_thread, nuvro::embedded_asset_table(),
                                      std::numeric_limits<std::size_t>::max() / 2),
              testing::KilledBySignal(SIGABRT),
              "^\nthread 'main' \\([0-9]+\\) panicked at src/tests/context_thread_test\\.cpp:[0-9]+:[0-9]+:\n"
              "unable to create thread with 8MiB stack: [^\n]+ \\(os error [0-9]+\\)\nnote: ");
}

TEST(ContextThreadDeathTest, FailureWhileBuildingEndsTheProcessFromTheContextThread) {
  // A fatal raised inside the task is reported under the context thread's name.
  EXPECT_EXIT(build_context_on_thread(fail_the_build, nuvro::embedded_asset_table()), testing::KilledBySignal(SIGABRT),
              "thread 'generated nuvro context creation' \\([0-9]+\\) panicked at [^\n]+:\n"
              "context could not be built\n");
}

}  // namespace
}  // namespace halvik
