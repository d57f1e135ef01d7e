// Input status register 1 against the virtual clock.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/bios/video.h"
#include "platform/machine/io.h"
#include "platform/time/clock.h"
#include "platform/vga/scan_position.h"
#include "platform/vga/vga.h"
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

namespace {

// The walk the fast one stands for: change after change.
timing::Micros WalkChanges(timing::Micros when, uint8_t mask, uint8_t want, int maxChanges) {
  for (int changes = 0; changes < maxChanges; ++changes) {
    when = vga::scan_position::NextStatusChange(when);
    if ((vga::scan_position::StatusAt(when) & mask) == want) break;
  }
  return when;
}

// In every mode's timing, from any time, for what retrace and blanking waits look for and for
// bits that never show.
TEST_F(MachineTest, TheWalkAlongTheEdgesStopsWhereTheChangeByChangeWalkDoes) {
  struct Wanted {
    uint8_t mask, want;
    int maxChanges;
  };
  const Wanted kWanted[] = {{0x08, 0x08, 1796}, {0x08, 0x00, 1796}, {0x01, 0x01, 1796},
                            {0x01, 0x00, 1796}, {0x09, 0x01, 1796}, {0x08, 0x01, 1796}, {0x01, 0x01, 3}};
  auto setModes = std::to_array<std::function<void()>>({[] { bios::SetVideoMode(0x03); },
                                                        [] { bios::SetVideoMode(0x12); },
                                                        [] { bios::SetVideoMode(0x13); },
                                                        [] { vga::SetLinearMode(1024, 768); }});
  for (const auto& setMode : setModes) {
    setMode();
    for (const Wanted& w : kWanted)
      for (timing::Micros when = 1'000'000; when < 1'000'000 + 30'000; when += 37)
        ASSERT_EQ(vga::scan_position::NextChangeShowing(when, w.mask, w.want, w.maxChanges),
                  WalkChanges(when, w.mask, w.want, w.maxChanges))
            << "from " << when << " for " << int(w.mask) << "/" << int(w.want);
  }
}

}  // namespace
