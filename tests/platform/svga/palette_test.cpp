// Palette blocks through the DAC ports, and the crossfade at vertical retraces.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/pc/host.h"
#include "platform/svga/svga.h"
#include "platform/time/clock.h"
#include "platform/vga/vga.h"
#include "tests/support/machine_fixture.h"

namespace {

using SvgaPaletteTest = testing_support::MachineTest;

// Every byte stays below 64, so it passes through the DAC unchanged, and ramps whose offsets
// differ by less than 64 disagree at every byte. A value taken from the wrong buffer therefore
// shows: byte 30 is 30 in Ramp(0) and 37 in Ramp(7).
PaletteBuffer Ramp(int offset) {
  PaletteBuffer p{};
  for (size_t i = 0; i < p.size(); ++i) p[i] = uint8_t((i + size_t(offset)) % 64);
  return p;
}

// Reads all 256 entries back through SvgaGetPalette, so the tests compare what the DAC holds and
// not what they handed over.
PaletteBuffer Dac() {
  PaletteBuffer p{};
  SvgaGetPalette(p, 0, 255);
  return p;
}

// One frame at 70.086 Hz, about 14268 microseconds; dividing elapsed time by it gives a count of
// retraces.
constexpr double kFrameMicros = 1e6 / 70.086;

TEST_F(SvgaPaletteTest, SetAndGetTouchOnlyTheirEntriesAndRefuseBadRanges) {
  SvgaSetPalette(Ramp(0), 0, 255);
  PaletteBuffer other = Ramp(7);
  // Both ends are included: entries 10 to 12 are bytes 30 to 38. The buffer is indexed by entry
  // number and not from the start of the range, so byte 30 of the DAC must become byte 30 of
  // other.
  ASSERT_EQ(SvgaSetPalette(other, 10, 12), 1);
  PaletteBuffer dac = Dac();
  for (int i = 0; i < 768; ++i)
    EXPECT_EQ(dac[size_t(i)], (i >= 30 && i < 39 ? other : Ramp(0))[size_t(i)]) << i;

  struct Range {
    int16_t first, last;
  };
  PaletteBuffer untouched{};
  // In turn: a negative first entry, a last below the first, a last beyond 255, and both ends
  // beyond it.
  for (Range r : {Range{-1, 5}, Range{6, 5}, Range{0, 256}, Range{256, 256}}) {
    EXPECT_EQ(SvgaSetPalette(other, r.first, r.last), 0);
    // Starts as zeros, so a refused read that still wrote something would show.
    PaletteBuffer read{};
    EXPECT_EQ(SvgaGetPalette(read, r.first, r.last), 0);
    EXPECT_EQ(read, untouched);
  }
  EXPECT_EQ(Dac(), dac);
  // The top entry alone is a valid range, which pins the limit from the accepted side.
  EXPECT_EQ(SvgaSetPalette(other, 255, 255), 1);
}

TEST_F(SvgaPaletteTest, EightBitValuesKeepTheirLowSixBits) {
  PaletteBuffer p{};
  // Values are masked and not scaled: 255 becomes 63, 64 becomes 0 and 65 becomes 1.
  p[0] = 0xFF;
  p[1] = 64;
  p[2] = 65;
  SvgaSetPalette(p, 0, 0);
  PaletteBuffer dac = Dac();
  EXPECT_EQ(dac[0], 63);
  EXPECT_EQ(dac[1], 0);
  EXPECT_EQ(dac[2], 1);
}

TEST_F(SvgaPaletteTest, CrossfadeEndsOnTheTargetOneStepPerRetrace) {
  struct Case {
    int16_t speed;
    int steps;  // 256 - speed, 256 - 2 speed, ... down to the last positive value, then 0
  };
  // Speed 4 multiplies by 252, 248, ... 4, 0, which is 64 steps. Speed 3 does not divide 256: 253
  // down to 1 makes 85 steps, and the closing 0 makes 86.
  for (Case c : {Case{4, 64}, Case{3, 86}, Case{128, 2}, Case{1, 256}}) {
    PaletteBuffer from = Ramp(0), to = Ramp(33);
    SvgaSetPalette(from, 0, 255);
    timing::Micros start = timing::Now();
    ASSERT_EQ(SvgaCrossfade(from, to, 0, 255, c.speed), 1);
    double frames = double(timing::Now() - start) / kFrameMicros;
    // The fade may start anywhere within a frame, so the elapsed time can differ from the whole
    // number of steps by part of one.
    EXPECT_NEAR(frames, c.steps, 1.0) << c.speed;
    EXPECT_EQ(Dac(), to) << c.speed;
  }
}

TEST_F(SvgaPaletteTest, CrossfadeKeepsEntriesOutsideItsRangeAndRefusesBadArguments) {
  PaletteBuffer from = Ramp(0), to = Ramp(40);
  SvgaSetPalette(from, 0, 255);
  // Entries 100 and 101 are bytes 300 to 305; the rest must still hold the starting ramp.
  ASSERT_EQ(SvgaCrossfade(from, to, 100, 101, 64), 1);
  PaletteBuffer dac = Dac();
  for (int i = 0; i < 768; ++i) EXPECT_EQ(dac[size_t(i)], (i >= 300 && i < 306 ? to : from)[size_t(i)]) << i;

  // These lie just outside the accepted speeds: the test above fades with 1 and with 128.
  for (int16_t speed : {0, 129, -4}) EXPECT_EQ(SvgaCrossfade(from, to, 0, 255, speed), 0) << speed;
  EXPECT_EQ(SvgaCrossfade(from, to, 5, 4, 4), 0);
  EXPECT_EQ(Dac(), dac);
}

TEST(SvgaGifPaletteToDac, QuartersTheUsedEntriesOnlyWhenOneOfThemHoldsAnEightBitValue) {
  struct Case {
    const char* what;
    int16_t colours;
    // With 4 colours the used bytes are 0 to 11, so 11 is the last that counts and 12 the first
    // that does not.
    int bright;  // where a value of 64 stands, -1: nowhere
    bool quartered;
  };
  for (Case c : {Case{"all six-bit", 4, -1, false}, Case{"the last value used", 4, 11, true},
                 Case{"the first value", 256, 0, true}, Case{"past the used entries", 4, 12, false}}) {
    PaletteBuffer table = Ramp(5);
    // In the four-colour cases this byte is unused, so it must neither set off the division nor be
    // changed. With 256 colours it is used and becomes 50.
    table[767] = 200;
    if (c.bright >= 0) table[size_t(c.bright)] = 64;
    PaletteBuffer expected = table;
    if (c.quartered)
      for (size_t i = 0; i < size_t(c.colours) * 3; ++i) expected[i] = uint8_t(table[i] / 4);
    SvgaGifPaletteToDac(table, c.colours);
    EXPECT_EQ(table, expected) << c.what;
  }
}

// Keeps the colours of the top row of every frame shown: in mode 13h with pixel x of colour x,
// the DAC as the monitor saw it.
class DacRecorder : public host::Display {
 public:
  void Present(const vga::Frame& frame) override {
    // The frame has four bytes a pixel with eight bits a colour. Shifting right by two gives back
    // the DAC's six bits, and the fourth byte is skipped.
    std::string row;
    for (int x = 0; x < 256; ++x)
      for (int c = 0; c < 3; ++c) row += char(frame.rgba[size_t(x) * 4 + size_t(c)] >> 2);
    shown.push_back(row);
  }
  void Pump() override {}
  bool HasPointer() const override { return false; }
  std::vector<std::string> shown;  // the DAC's values, three bytes an entry
};

TEST_F(SvgaPaletteTest, CrossfadeStepsFollowTheShiftedDifference) {
  SvgaMode320x200();
  // One-pixel lines put colour x at column x of the top row, so each presented frame shows the
  // recorder all 256 entries.
  for (int x = 0; x < 256; ++x) SvgaDrawLine(1, int16_t(x), int16_t(x), 0, int16_t(x), 0);
  PaletteBuffer from{}, to{};
  // The two ramps run in opposite directions, so the differences cover both signs, from -63 to 63.
  for (size_t i = 0; i < 768; ++i) {
    from[i] = uint8_t(i % 64);
    to[i] = uint8_t(63 - i % 64);
  }
  std::set<std::string> steps;
  for (int m = 252; m >= 0; m -= 4) {
    std::string step;
    // The right shift rounds a negative difference down, where a division would round towards
    // zero. For byte 0 at m = 252, -63 * 252 >> 8 is -63, giving 0; dividing would give -62 and a
    // value of 1.
    for (size_t i = 0; i < 768; ++i) step += char(to[i] + (((from[i] - to[i]) * m) >> 8));
    steps.insert(step);
  }
  SvgaSetPalette(from, 0, 255);
  DacRecorder recorder;
  host::Attach(&recorder);
  SvgaCrossfade(from, to, 0, 255, 4);
  // The recorder is a local object, so it has to be detached before it goes out of scope.
  host::Attach(nullptr);
  std::set<std::string> seen;
  for (const std::string& shown : recorder.shown)
    if (shown != std::string(from.begin(), from.end())) seen.insert(shown);
  // A frame is shown at most every 1/70 s, a little slower than the retraces, so now and then a
  // step goes unseen; every step seen is one of the sequence.
  EXPECT_GE(seen.size(), 60u);
  for (const auto& s : seen) EXPECT_TRUE(steps.count(s));
}

}  // namespace
