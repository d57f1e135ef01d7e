/*
 * Checks the colour cycling of three bands of 36 DAC entries, numbers 1 to 108. The sweeps share
 * bandShift and writeCount, which carry over from pass to pass, so the expected values depend on
 * the order of calls within a test. The fixture sets the video mode and the start values anew for
 * each test.
 */
#include "modloader/band_animation.h"
#include "modloader/start_values.h"

#include <gtest/gtest.h>

#include "platform/bios/video.h"
#include "platform/time/clock.h"
#include "tests/modloader/dac.h"
#include "tests/support/machine_fixture.h"

namespace {

class BandAnimationTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    bios::SetVideoMode(0x13);
    SetModloaderStartValues();
  }
  // The colour each band shows: every one of its 36 entries must agree.
  std::array<int, 3> BandColours() {
    std::array<int, 3> colours{};
    for (int z = 0; z < 3; ++z) {
      // Stays -1 when the band's first entry matches none of the three cube colours, which makes
      // the comparison in the test fail.
      colours[size_t(z)] = -1;
      for (int c = 0; c < 3; ++c) {
        const CubeColour& cube = cubeColours[size_t(c)];
        if (dac::Entry(1 + 36 * z) == std::array<uint8_t, 3>{cube.red, cube.green, cube.blue}) colours[size_t(z)] = c;
      }
      for (int entry = 1 + 36 * z; entry <= 36 + 36 * z; ++entry)
        EXPECT_EQ(dac::Entry(entry), dac::Entry(1 + 36 * z)) << "entry " << entry;
    }
    return colours;
  }
};

TEST_F(BandAnimationTest, UpPassesTakeTheNextColourAndDownPassesThePrevious) {
  struct Case {
    void (*sweep)();
    int16_t shift;
    std::array<int, 3> colours;
  } steps[] = {
      {SweepA, 1, {1, 2, 0}},  // the first pass after start-up
      {SweepC, 2, {2, 0, 1}},
      {SweepA, 0, {0, 1, 2}},  // up from 2 wraps to 0
      {SweepB, 2, {2, 0, 1}},  // down from 0 wraps to 2
      {SweepD, 1, {1, 2, 0}},
  };
  for (const Case& step : steps) {
    step.sweep();
    EXPECT_EQ(bandShift, step.shift);
    EXPECT_EQ(BandColours(), step.colours);
  }
}

TEST_F(BandAnimationTest, WriteCountCarriesOverSoTheRetraceWaitsMove) {
  // 108 writes a pass: the count left over grows by 108 mod 15 = 3 each pass.
  for (int pass = 1; pass <= 6; ++pass) {
    timing::Micros before = timing::Now();
    (pass % 2 ? SweepA : SweepD)();
    // The counts run 3, 6, 9, 12, 0, 3. Pass 5 starts with 12 left over, and 12 + 108 = 120 makes
    // 8 full groups of 15; the other passes make 7.
    EXPECT_EQ(writeCount, (108 * pass) % 15) << "pass " << pass;
    EXPECT_GE(timing::Now() - before, 5 * 14'000) << "a pass waits for 7 or 8 retraces";
    EXPECT_LE(timing::Now() - before, 9 * 14'300);
  }
}

TEST_F(BandAnimationTest, EntriesOutsideTheBandsAreNeverWritten) {
  // The pattern replaces the mode's palette before the copy is taken, so a stray write is unlikely
  // to match what was there.
  dac::Fill(5);
  std::vector<std::array<uint8_t, 3>> before;
  for (int entry = 0; entry < 256; ++entry) before.push_back(dac::Entry(entry));
  for (auto sweep : {SweepA, SweepB, SweepC, SweepD}) sweep();
  EXPECT_EQ(dac::Entry(0), before[0]);
  for (int entry = 109; entry < 256; ++entry) EXPECT_EQ(dac::Entry(entry), before[size_t(entry)]) << entry;
}

}  // namespace
