/*
 * Checks the DAC read, both fades and the retrace wait on the emulated machine, timing them by its
 * own clock and frame count. The palettes go in and out through the dac_port helpers, and a
 * display that presses a key at a set machine time shows what a fade does with input.
 */
#include "gifloader/dac_fades.h"
#include "gifloader/start_values.h"

#include <gtest/gtest.h>

#include "platform/bios/keyboard.h"
#include "platform/pc/host.h"
#include "platform/pc/host_keys.h"
#include "platform/machine/cpu.h"
#include "platform/vga/scan_position.h"
#include "tests/gifloader/dac_port.h"
#include "tests/support/machine_fixture.h"

namespace {

class DacFadesTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    SetGifLoaderStartValues();
  }
};

int64_t Frames() { return vga::scan_position::FramesAt(timing::Now()); }

// Presses a key once the machine time has come, as a window's keyboard would.
class KeyAt final : public host::Display {
 public:
  explicit KeyAt(timing::Micros when) : when_(when) {}
  void Present(const vga::Frame&) override {}
  void Pump() override {
    // Pump may run again after the press; pressed_ keeps it to a single key.
    if (pressed_ || timing::Now() < when_) return;
    pressed_ = true;
    // Read before the key goes in, so that it records the state the fade itself had set.
    pressedWithInterruptsOff_ = !cpu::InterruptsEnabled();
    host::PressKey({0x39, ' '});
  }
  bool HasPointer() const override { return false; }
  std::optional<timing::Micros> NextEventTime() const override {
    return pressed_ ? std::nullopt : std::optional(when_);
  }
  bool pressed_ = false, pressedWithInterruptsOff_ = false;

 private:
  timing::Micros when_;
};

TEST_F(DacFadesTest, ReadDacTakesTheDacIntoBothArraysMaskedTo6Bits) {
  dac_port::Write(dac_port::Sample());
  ReadDac();
  EXPECT_EQ(fadeTarget, dac_port::Sample());
  EXPECT_EQ(fadeWork, dac_port::Sample());
  EXPECT_TRUE(cpu::InterruptsEnabled());
}

TEST_F(DacFadesTest, FadingDownEndsBlackAndFadingUpEndsOnTheTargetEach128RetracesLong) {
  dac_port::Write(dac_port::Sample());
  ReadDac();
  // Starting at a retrace makes the count below one of whole frames.
  WaitRetrace();
  int64_t start = Frames();
  FadeDacToBlack();
  EXPECT_EQ(dac_port::Read(), dac_port::Palette{});
  EXPECT_EQ(Frames() - start, 128);
  start = Frames();
  FadeDacUp();
  EXPECT_EQ(dac_port::Read(), dac_port::Sample());
  EXPECT_EQ(Frames() - start, 128);
  EXPECT_TRUE(cpu::InterruptsEnabled());
}

TEST_F(DacFadesTest, AKeyPressedDuringAFadeReachesTheBufferOnlyAfterIt) {
  WaitRetrace();
  timing::Micros fadeStart = timing::Now();
  // At 60 to 70 retraces a second the fade's 128 take about two seconds, so half a second falls
  // well inside it.
  KeyAt keyboard(fadeStart + 500'000);
  host::Attach(&keyboard);
  FadeDacToBlack();
  // Detached before the checks, since the display is a local and a failed ASSERT_TRUE leaves the
  // test at once.
  host::Attach(nullptr);
  ASSERT_TRUE(keyboard.pressed_);
  EXPECT_TRUE(keyboard.pressedWithInterruptsOff_);
  EXPECT_EQ(bios::PeekKey(), (bios::Key{0x39, ' '})) << "the key is not lost";
}

TEST_F(DacFadesTest, WaitRetraceReturnsAtTheStartOfARetrace) {
  WaitRetrace();
  int64_t frame = Frames();
  WaitRetrace();
  EXPECT_EQ(Frames(), frame + 1) << "from inside a retrace the next one is waited for";
}

}  // namespace
