#include "src/context_thread.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <limits>

#include "assets/embedded_asset_table.hpp"
#include "common/fatal.hpp"
#include "common/thread_name.hpp"

namespace halvik {
namespace {

std::string seen_thread_name;

void name_the_window(nuvro::AppContext& out, nuvro::AssetTable) {
  seen_thread_name = nuvro::current_thread_name();
  out.identity.product_name = "built";
}

void fail_the_build(nuvro::AppContext&, nuvro::AssetTable) { nuvro::fatal("context could not be built"); }

TEST(ContextThread, BuildsOnANamedThreadAndHandsTheContextBack) {
  const auto context = build_context_on_thread(name_the_window, nuvro::embedded_asset_table());
  ASSERT_TRUE(context);
  EXPECT_EQ(context->identity.product_name, "built");
  EXPECT_EQ(seen_thread_name, "generated nuvro context creation");
}

TEST(ContextThread, ThreadThatCannotBeCreatedIsAnError) {
  const auto context =
      build_context_on_thread(name_the_window, nuvro::embedded_asset_table(), std::numeric_limits<std::size_t>::max() / 2);
  ASSERT_FALSE(context);
  EXPECT_TRUE(context.error().message.starts_with("unable to create thread with 8MiB stack: "));
  EXPECT_TRUE(context.error().message.ends_with(")"));
}

TEST(ContextThreadDeathTest, StartUpFailureIsReportedFromMainAndAborts) {
  EXPECT_EXIT(
      {
        auto context = build_context_on_thread(name_the_window, nuvro::embedded_asset_table(),
                                               std::numeric_limits<std::size_t>::max() / 2);
        if (!context) nuvro::fatal(context.error().message);
      },
      testing::KilledBySignal(SIGABRT),
      "^\nthread 'main' \\([0-9]+\\) panicked at [^\n]+:[0-9]+:[0-9]+:\n"
      "unable to create thread with 8MiB stack: [^\n]+ \\(os error [0-9]+\\)\nnote: ");
}

TEST(ContextThreadDeathTest, FailureWhileBuildingEndsTheProcessFromTheContextThread) {
  EXPECT_EXIT(build_context_on_thread(fail_the_build, nuvro::embedded_asset_table()), testing::KilledBySignal(SIGABRT),
              "thread 'generated nuvro context creation' \\([0-9]+\\) panicked at [^\n]+:\n"
              "context could not be built\n");
}

}  // namespace
}  // namespace halvik
