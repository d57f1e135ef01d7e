/*
 * Checks the text-mode palette and font driver by its effects on the DAC, the font plane, the
 * screen, the speaker and the machine clock. The fixture loads a sample palette before a test
 * calls InitTPALDriver, so the palette the driver saves is one the tests can recognise. One table
 * of operations is run through the states in which they must leave palette and font alone: not
 * started, in graphics, and without a VGA. The fade tests attach a display that samples the DAC
 * during the driver's waits.
 */
#include "gifloader/tpal_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gifloader/start_values.h"
#include "platform/bios/video.h"
#include "platform/pc/host.h"
#include "platform/machine/io.h"
#include "platform/sound/sound.h"
#include "platform/vga/font_plane.h"
#include "tests/gifloader/dac_port.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"

namespace {

using dac_port::Palette;
using Font = std::array<uint8_t, kTpalFontBytes>;

const char kReminder[] = "You must call 'InitTPALDriver' to use these routines!";

Font PlaneFont() {
  Font font;
  std::copy_n(vga::font_plane::Plane(), kTpalFontBytes, font.begin());
  return font;
}

Font PatternFont() {
  Font font;
  // The step 7 is odd, so the bytes run through all 256 values before repeating: 3, 10, 17 and so
  // on to 255 at i = 36, then 6.
  for (int i = 0; i < kTpalFontBytes; ++i) font[i] = uint8_t(i * 7 + 3);
  return font;
}

class TpalDriverTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    SetGifLoaderStartValues();
    dac_port::Write(dac_port::Sample());
  }
};

// Reads the DAC whenever the machine waits (the driver waits between palette writes).
class DacWatch final : public host::Display {
 public:
  void Present(const vga::Frame&) override {}
  void Pump() override { seen.push_back(dac_port::Read()); }
  bool HasPointer() const override { return false; }
  std::vector<Palette> seen;
};

struct Operation {
  const char* name;
  std::function<void()> run;
};
// Defined at namespace scope so that the lambdas below can use it without a capture.
const Font kOwnFont = PatternFont();
const std::vector<Operation> kOperations = {
    {"TpalFadeIn", [] { TpalFadeIn(10); }},      {"TpalFadeOut", [] { TpalFadeOut(10); }},
    {"TpalLoadFont", [] { TpalLoadFont(kOwnFont.data()); }}, {"TpalRestoreFont", [] { TpalRestoreFont(); }},
    {"TpalClose", [] { TpalClose(); }},
};

TEST_F(TpalDriverTest, BeforeTheStartEveryOperationRemindsWithABellAndChangesNothing) {
  Font font = PlaneFont();
  for (const Operation& op : kOperations) {
    // A scroll by 0 lines clears the whole window, so each operation starts on a blank screen and
    // cannot pass on the reminder left by the one before.
    bios::ScrollUp(0, 7, 0, 0, 24, 79);
    bios::SetCursorPosition(0, 0, 0);
    size_t bells = sound::TonesPlayed().size();
    op.run();
    EXPECT_EQ(screen::Row(1), std::string(80, ' ')) << op.name << ": the reminder starts on a new line";
    EXPECT_EQ(screen::Row(2).substr(0, sizeof kReminder - 1), kReminder) << op.name;
    EXPECT_EQ(sound::TonesPlayed().size(), bells + 1) << op.name;
    // Cursor rows count from 0 and screen::Row counts from 1: the text is in Row(2), so the cursor
    // stands on row 2, the third line.
    EXPECT_EQ(bios::GetCursor(0).row, 2) << op.name << ": the reminder ends with a line end";
    EXPECT_EQ(dac_port::Read(), dac_port::Sample()) << op.name;
    EXPECT_EQ(PlaneFont(), font) << op.name;
  }
}

TEST_F(TpalDriverTest, InAGraphicsModeEveryOperationSilentlyDoesNothing) {
  InitTPALDriver();
  bios::SetVideoMode(0x12);
  // Setting the mode loads its own palette, so the sample is written again; the font is read after
  // the mode set for the same reason.
  dac_port::Write(dac_port::Sample());
  Font font = PlaneFont();
  for (const Operation& op : kOperations) {
    op.run();
    EXPECT_EQ(dac_port::Read(), dac_port::Sample()) << op.name;
    EXPECT_EQ(PlaneFont(), font) << op.name;
  }
  EXPECT_TRUE(sound::TonesPlayed().empty());
  EXPECT_EQ(tpal.started, 1) << "TpalClose did not run";
}

TEST_F(TpalDriverTest, WithoutAVgaNothingRunsAtAll) {
  pc::Config config = testing_support::VirtualConfig();
  config.monochromeCard = true;
  Reset(config);
  std::string before = screen::Dump();
  InitTPALDriver();
  // The driver stays unstarted here, yet the operations print no reminder: lacking a VGA takes
  // precedence over lacking a start.
  EXPECT_EQ(tpal.started, 0);
  for (const Operation& op : kOperations) op.run();
  EXPECT_EQ(screen::Dump(), before) << "not even the reminder";
  EXPECT_TRUE(sound::TonesPlayed().empty());
}

TEST_F(TpalDriverTest, FadeOutEndsWithAll256EntriesBlackAndFadeInBackOnThePalette) {
  InitTPALDriver();
  TpalFadeOut(1);
  EXPECT_EQ(dac_port::Read(), Palette{});
  TpalFadeIn(1);
  EXPECT_EQ(dac_port::Read(), dac_port::Sample());
}

// Entry 63 is (63, 20, 41): its red component shows the level, its green one the clamp at 0.
std::vector<std::pair<int, int>> LevelsSeen(const std::function<void()>& fade) {
  DacWatch watch;
  host::Attach(&watch);
  fade();
  // The watch lives on this stack frame, so it must be detached before the function returns.
  host::Attach(nullptr);
  std::vector<std::pair<int, int>> levels;
  for (const Palette& p : watch.seen)
    if (levels.empty() || levels.back() != std::pair<int, int>(p[189], p[190])) levels.emplace_back(p[189], p[190]);
  return levels;
}

std::vector<std::pair<int, int>> Dimmed(int firstLevel, int lastLevel) {
  std::vector<std::pair<int, int>> levels;
  // Both ends are included, in either direction. Dimmed(63, 1) runs from (0, 0) to (62, 19); green
  // stays at 0 from level 20 upwards.
  for (int n = firstLevel; n != lastLevel + (lastLevel > firstLevel ? 1 : -1); n += lastLevel > firstLevel ? 1 : -1)
    levels.emplace_back(63 - n, std::max(0, 20 - n));
  return levels;
}

TEST_F(TpalDriverTest, TheFadesStepThroughTheirLevels) {
  InitTPALDriver();
  // The list stops at level 1 because the full palette is written after the last wait, where the
  // watch no longer sees it; the DAC read below covers it. The fade-out's final black is missing
  // from its list in the same way.
  EXPECT_EQ(LevelsSeen([] { TpalFadeIn(10); }), Dimmed(63, 1)) << "level 1 twice, seen as one";
  EXPECT_EQ(dac_port::Read(), dac_port::Sample());
  EXPECT_EQ(LevelsSeen([] { TpalFadeOut(20); }), Dimmed(1, 62));
  EXPECT_EQ(dac_port::Read(), Palette{});
}

struct FadeLength {
  const char* name;
  std::function<void()> fade;
  timing::Micros micros;
};

TEST_F(TpalDriverTest, AFadeLastsItsDelaysOnTheMachineClock) {
  // A fade-in takes 63 delays and 1 ms more: 63 * 10 + 1 = 631 ms, or 63 + 1 = 64 ms. A fade-out
  // takes 62 delays: 62 * 20 = 1240 ms.
  const FadeLength cases[] = {
      {"fade-in at 10 ms", [] { TpalFadeIn(10); }, 631'000},
      {"fade-out at 20 ms", [] { TpalFadeOut(20); }, 1'240'000},
      {"fade-in at 1 ms", [] { TpalFadeIn(1); }, 64'000},
      {"fade-out at 1 ms", [] { TpalFadeOut(1); }, 62'000},
  };
  InitTPALDriver();
  for (const FadeLength& c : cases) {
    timing::Micros start = timing::Now();
    c.fade();
    EXPECT_EQ(timing::Now() - start, c.micros) << c.name;
  }
}

TEST_F(TpalDriverTest, TheOwnFontGoesIntoThePlaneAndCloseBringsTheSavedFontAndPaletteBack) {
  Font saved = PlaneFont();
  InitTPALDriver();
  TpalLoadFont(kOwnFont.data());
  EXPECT_EQ(PlaneFont(), kOwnFont);
  // Blackens the DAC first, so that the sample palette read after TpalClose can only have been put
  // back by it.
  TpalFadeOut(1);
  TpalClose();
  EXPECT_EQ(PlaneFont(), saved);
  EXPECT_EQ(dac_port::Read(), dac_port::Sample());
  EXPECT_EQ(tpal.started, 0);
}

TEST_F(TpalDriverTest, RestoreFontPutsTheFontFoundAtTheFirstStartBack) {
  Font saved = PlaneFont();
  InitTPALDriver();
  TpalLoadFont(kOwnFont.data());
  // The own font is in the plane now; saving again at this point would make TpalRestoreFont bring
  // back the wrong one.
  InitTPALDriver();  // while started: changes nothing
  TpalRestoreFont();
  EXPECT_EQ(PlaneFont(), saved);
}

// Text mode's mapping again after each access: plane 0 and 1 interleaved at B800h.
TEST_F(TpalDriverTest, FontPlaneAccessLeavesTheTextModeRegistersAsTheyWere) {
  // Sequencer and graphics controller registers are reached by writing the index to the port and
  // reading the data from the port after it.
  auto read = [](uint16_t port, uint8_t index) {
    io::Out(port, index);
    return io::In(uint16_t(port + 1));
  };
  InitTPALDriver();
  TpalLoadFont(kOwnFont.data());
  EXPECT_EQ(read(0x3C4, 0x02), 0x03);
  EXPECT_EQ(read(0x3C4, 0x04), 0x03);
  EXPECT_EQ(read(0x3CE, 0x04), 0x01);
  EXPECT_EQ(read(0x3CE, 0x05), 0x10);
  EXPECT_EQ(read(0x3CE, 0x06), 0x0E);
  // Tries the mapping in use as well: the character belongs in plane 0 and its attribute in plane
  // 1.
  bios::WriteCell('A', 0x1E, 0, 1);
  EXPECT_EQ(screen::Char(1, 1), 'A');
  EXPECT_EQ(screen::Attr(1, 1), 0x1E);
}

}  // namespace
