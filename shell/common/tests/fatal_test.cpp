/*
 * Tests the fatal-failure reporting: the exact text of a report, and that fatal and
 * fatal_allocation write their lines to standard error and die by SIGABRT. The thread-name test
 * checks that the process's own first thread is "main" and a new thread is "<unnamed>".
 */
#include "common/fatal.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "common/thread_name.hpp"

namespace nuvro {
namespace {

TEST(FatalReport, HasThreadLocationMessageAndEndsWithALineBreak) {
  const auto where = std::source_location::current();
  const std::string report = fatal_report("it broke", "main", 4242, where);
  const std::string expected = "\nthread 'main' (4242) panicked at " +
                               std::string(where.file_name()) + ":" +
                               std::to_string(where.line()) + ":" +
                               std::to_string(where.column()) + ":\nit broke\n";
  EXPECT_EQ(report, expected);
}

TEST(FatalDeathTest, ReportsOnStandardErrorAndAborts) {
  // The thread is named first so that the report carries its name. The expected text ends in the
  // note, which appears only when NUVRO_BACKTRACE is unset, empty or "0".
  EXPECT_EXIT(
      {
        std::thread([] {
          set_current_thread_name("generated nuvro context creation");
          fatal("unable to create thread with 8MiB stack: Resource temporarily unavailable");
        }).join();
      },
      testing::KilledBySignal(SIGABRT),
      "\nthread 'generated nuvro context creation' \\([0-9]+\\) panicked at "
      ".*fatal_test.cpp:[0-9]+:[0-9]+:\nunable to create thread with 8MiB stack: "
      "Resource temporarily unavailable\nnote: run with `NUVRO_BACKTRACE=1`");
}

TEST(FatalDeathTest, AllocationFailureHasItsOwnLine) {
  // The anchors require the allocation line to be the whole of standard error.
  EXPECT_EXIT(fatal_allocation(123456), testing::KilledBySignal(SIGABRT),
              "^memory allocation of 123456 bytes failed\n$");
}

// The test body runs on the process's first thread, whose id equals the process id.
TEST(ThreadName, OnlyTheProcessMainThreadIsMain) {
  std::string other;
  std::thread([&] { other = current_thread_name(); }).join();
  EXPECT_EQ(current_thread_name(), "main");
  EXPECT_EQ(other, "<unnamed>");
}

}  // namespace
}  // namespace nuvro
