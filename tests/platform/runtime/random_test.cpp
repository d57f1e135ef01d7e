/*
 * Checks the Rnd generator against known first values, its restart on a machine reset, and its
 * range and period.
 */
#include "platform/runtime/random.h"

#include <gtest/gtest.h>

#include "tests/support/machine_fixture.h"

namespace {

using RandomTest = testing_support::MachineTest;

// The values a BASIC program prints for its first RND calls.
constexpr float kFirstValues[] = {0.7055475f, 0.5334240f, 0.5795186f, 0.2895625f, 0.3019480f, 0.7747401f};

TEST_F(RandomTest, StartsWithTheRunTimesFixedSequenceAfterEveryReset) {
  // The second round follows a reset, after six numbers were drawn, so it fails if the state
  // carries over.
  for (int run = 0; run < 2; ++run) {
    for (float expected : kFirstValues) EXPECT_NEAR(runtime::Rnd(), expected, 1e-7f);
    Reset(testing_support::VirtualConfig());
  }
}

TEST_F(RandomTest, StaysWithinTheUnitIntervalOverItsWholePeriod) {
  float low = 1, high = 0;
  // 16,777,216 calls use up one whole period, so the call after the loop must give the first value
  // again.
  for (int i = 0; i < (1 << 24); ++i) {
    float value = runtime::Rnd();
    low = std::min(low, value);
    high = std::max(high, value);
  }
  EXPECT_GE(low, 0.0f);
  EXPECT_LT(high, 1.0f);
  EXPECT_NEAR(runtime::Rnd(), kFirstValues[0], 1e-7f);  // the full period is 2^24
}

}  // namespace
