/*
 * Checks the memory figures a program can ask for: far heap that TakeFar and GiveBackFar move, and
 * stack and string space that stay put. The far heap starts at the size in the machine's
 * configuration.
 */
#include "platform/runtime/memory_figures.h"

#include <gtest/gtest.h>

#include "tests/support/machine_fixture.h"

namespace {

using MemoryFiguresTest = testing_support::MachineTest;

TEST_F(MemoryFiguresTest, FarHeapShrinksAndGrowsWithItsArrays) {
  EXPECT_EQ(runtime::FreeFarBytes(), pc::kDefaultFreeFarBytes);
  ASSERT_TRUE(runtime::TakeFar(300'000));
  EXPECT_EQ(runtime::FreeFarBytes(), pc::kDefaultFreeFarBytes - 300'000);
  // 300,000 bytes are already taken, so the full size no longer fits. A refused request must leave
  // the figure unchanged.
  EXPECT_FALSE(runtime::TakeFar(pc::kDefaultFreeFarBytes));
  EXPECT_EQ(runtime::FreeFarBytes(), pc::kDefaultFreeFarBytes - 300'000);
  runtime::GiveBackFar(300'000);
  EXPECT_EQ(runtime::FreeFarBytes(), pc::kDefaultFreeFarBytes);
  runtime::GiveBackFar(UINT32_MAX);  // a faulty give-back cannot grow the heap
  EXPECT_EQ(runtime::FreeFarBytes(), pc::kDefaultFreeFarBytes);
  // The boundary case: a request for exactly what is left succeeds and leaves 0.
  ASSERT_TRUE(runtime::TakeFar(pc::kDefaultFreeFarBytes));
  EXPECT_EQ(runtime::FreeFarBytes(), 0u);
}

TEST_F(MemoryFiguresTest, HeapSizeComesFromTheMachineAndOtherFiguresAreFixed) {
  pc::Config config = testing_support::VirtualConfig();
  config.freeFarBytes = 50'000;
  Reset(config);
  EXPECT_EQ(runtime::FreeFarBytes(), 50'000u);
  // Both figures are noted before far memory is taken, to show that arrays there do not touch
  // them.
  uint32_t stack = runtime::FreeStackBytes();
  uint32_t strings = runtime::FreeStringBytes();
  ASSERT_TRUE(runtime::TakeFar(20'000));
  EXPECT_EQ(runtime::FreeStackBytes(), stack);
  EXPECT_EQ(runtime::FreeStringBytes(), strings);
  // Both live in a 64 KiB segment of a real-mode program.
  EXPECT_GT(stack, 0u);
  EXPECT_LT(stack, 65'536u);
  EXPECT_GT(strings, 0u);
  EXPECT_LT(strings, 65'536u);
}

}  // namespace
