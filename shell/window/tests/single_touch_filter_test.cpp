/*
 * Checks that SingleTouchFilter admits only the first touch's events until that touch ends or is
 * cancelled, dropping every event of other touch ids meanwhile.
 */
#include "window/single_touch_filter.hpp"

#include <gtest/gtest.h>

namespace nuvro {
namespace {

using Phase = SingleTouchFilter::Phase;

TEST(SingleTouchFilter, ASecondFingerNeverReachesTheWebview) {
  SingleTouchFilter filter;
  EXPECT_TRUE(filter.admit(Phase::begin, 1));
  EXPECT_FALSE(filter.admit(Phase::begin, 2));
  EXPECT_TRUE(filter.admit(Phase::update, 1));
  EXPECT_FALSE(filter.admit(Phase::update, 2));
  EXPECT_FALSE(filter.admit(Phase::end, 2));
  EXPECT_TRUE(filter.admit(Phase::end, 1));
  // The next touch is the single one again.
  EXPECT_TRUE(filter.admit(Phase::begin, 2));
  // A cancel frees the filter just as an end does, so touch 3 is admitted next.
  EXPECT_TRUE(filter.admit(Phase::cancel, 2));
  EXPECT_TRUE(filter.admit(Phase::begin, 3));
}

}  // namespace
}  // namespace nuvro
