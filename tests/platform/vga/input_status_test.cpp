// Input status register 1 against the virtual clock.
#include <gtest/gtest.h>

#include "platform/bios/video.h"
#include "platform/machine/io.h"
#include "platform/time/clock.h"
#include "tests/support/machine_fixture.h"

namespace {

using testing_support::MachineTest;

// The viewer's retrace wait: while bit 0 is set, then until it is set again.
void WaitBlankingStart() {
  while (io::In(0x3DA) & 1) {
  }
  while (!(io::In(0x3DA) & 1)) {
  }
}

int CountRetraceStarts(timing::Micros until) {
  int starts = 0;
  bool inRetrace = io::In(0x3DA) & 8;
  while (timing::Now() < until) {
    bool now = io::In(0x3DA) & 8;
    if (now && !inRetrace) ++starts;
    inRetrace = now;
  }
  return starts;
}

TEST_F(MachineTest, TwentyFiveBlankingStartsTakeAGroupOf794Microseconds) {
  timing::Micros start = timing::Now();
  for (int i = 0; i < 25; ++i) WaitBlankingStart();
  EXPECT_NEAR(double(timing::Now() - start), 794.0, 32.0);
}

TEST_F(MachineTest, VerticalRetraceComesSeventyTimesASecond) {
  EXPECT_EQ(CountRetraceStarts(1'000'000), 70);
}

TEST_F(MachineTest, The480LineModesHaveTheirOwnFrameRate) {
  bios::SetVideoMode(0x12);
  EXPECT_EQ(CountRetraceStarts(1'000'000), 60);
}

TEST_F(MachineTest, EveryReadSeesAChangeSoPollingAlwaysProgresses) {
  uint8_t previous = io::In(0x3DA);
  for (int i = 0; i < 2000; ++i) {
    uint8_t value = io::In(0x3DA);
    ASSERT_NE(value, previous) << "read " << i << " at " << timing::Now();
    previous = value;
  }
  EXPECT_LT(timing::Now(), 200'000);
}

TEST_F(MachineTest, AReadAfterTheRegisterChangedAnswersAtOnceEvenWithTheSameValue) {
  while (!(io::In(0x3DA) & 8)) {
  }
  timing::Micros inRetrace = timing::Now();
  timing::SleepUntil(inRetrace + 14'268);  // one frame on: the next retrace
  EXPECT_EQ(io::In(0x3DA) & 8, 8) << "a poll that finds the retrace already in progress does not wait";
  EXPECT_EQ(timing::Now(), inRetrace + 14'268);
}

TEST_F(MachineTest, ReadingStatusResetsTheAttributeFlipFlop) {
  io::Out(0x3C0, 0x06);  // index, then the flip-flop expects data
  io::In(0x3DA);
  io::Out(0x3C0, 0x01);  // an index again, not data for register 6
  io::Out(0x3C0, 0x3F);
  io::In(0x3DA);
  io::Out(0x3C0, 0x06);
  EXPECT_EQ(io::In(0x3C1), 0x14);
  io::In(0x3DA);
  io::Out(0x3C0, 0x01);
  EXPECT_EQ(io::In(0x3C1), 0x3F);
}

}  // namespace
