/*
 * Saves the text screen's palette and font from the VGA, fades by writing dimmed copies of the
 * palette to the DAC, and swaps fonts through plane 2. InitTPALDriver has to run first, since it
 * fills the shared tpal record; the other operations ask TpalReady and do nothing when it returns
 * 1. The fades leave currentPalette unchanged, so a fade in can follow a fade out. After TpalClose
 * a new start saves everything again.
 */
#include "gifloader/tpal_driver.h"

#include <algorithm>

#include "platform/bios/video.h"
#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/runtime/standard_output.h"
#include "platform/time/clock.h"
#include "platform/vga/ports.h"

TpalState tpal;

namespace {

using Palette = std::array<uint8_t, kTpalPaletteBytes>;

using namespace vga::ports;

constexpr uint16_t kFontSegment = 0xA000;
constexpr uint8_t kVgaColour = 0x08, kVgaMonochrome = 0x0C;
constexpr uint8_t kFirstGraphicsMode = 4;
// At level 63 every 6-bit component is clamped to 0, so a fade in starts from black.
constexpr int kDarkestLevel = 63;
// Level 62 still leaves 1 of a full 63; the all-zero palette written after the loop is the last
// step to black.
constexpr int kFadeOutLevels = 62;

// (index, value) pairs written in this order.
struct RegisterWrite {
  uint16_t port;
  uint8_t index, value;
};
// Plane 2 alone at A000:0000, sequential addressing, no odd/even, and back to text mode's mapping.
constexpr RegisterWrite kOpenFontPlane[] = {
    {kSequencer, 0x02, 0x04}, {kSequencer, 0x04, 0x07},          {kGraphicsController, 0x04, 0x02},
    {kGraphicsController, 0x05, 0x00}, {kGraphicsController, 0x06, 0x04}};
constexpr RegisterWrite kCloseFontPlane[] = {
    {kGraphicsController, 0x04, 0x01}, {kGraphicsController, 0x06, 0x0E}, {kGraphicsController, 0x05, 0x10},
    {kSequencer, 0x02, 0x03},          {kSequencer, 0x04, 0x03}};

template <size_t N>
void WriteRegisters(const RegisterWrite (&writes)[N]) {
  for (const RegisterWrite& w : writes) {
    io::Out(w.port, w.index);
    io::Out(uint16_t(w.port + 1), w.value);
  }
}

bool IsVga() {
  uint8_t display = bios::ReadDisplayCombination().bl;
  return display == kVgaColour || display == kVgaMonochrome;
}

// No retrace wait: the fades are paced by their delays alone.
void WritePalette(const Palette& palette) {
  io::Out(kDacReadIndex, 0);
  io::Out(kDacWriteIndex, 0);
  for (uint8_t value : palette) io::Out(kDacData, value);
}

// The current palette with every component lowered by the level, down to 0 at the least.
void WriteLevel(int level) {
  Palette dimmed;
  // A subtraction, not a scaling: at level 40 a component of 50 becomes 10 and one of 30 becomes
  // 0, so dark colours reach black before bright ones.
  std::transform(tpal.currentPalette.begin(), tpal.currentPalette.end(), dimmed.begin(),
                 [level](uint8_t value) { return uint8_t(std::max(0, value - level)); });
  WritePalette(dimmed);
}

}  // namespace

void InitTPALDriver() {
  // A second call while started is ignored, as it could save the program's own font and a faded
  // palette over the originals.
  if (!IsVga() || tpal.started) return;
  io::Out(kDacReadIndex, 0);
  for (uint8_t& value : tpal.currentPalette) value = io::In(kDacData);
  tpal.savedPalette = tpal.currentPalette;
  WriteRegisters(kOpenFontPlane);
  // Only between the two register sets does A000:0000 show the glyphs, so the copy has to sit
  // inside them.
  mem::CopyOut(tpal.savedFont.data(), kFontSegment, 0, kTpalFontBytes);
  WriteRegisters(kCloseFontPlane);
  tpal.started = 1;
}

int16_t TpalReady() {
  // Modes 0 to 3 pass; a higher mode is turned down silently, without the reminder below.
  if (!IsVga() || bios::GetVideoMode() >= kFirstGraphicsMode) return 1;
  if (!tpal.started) {
    runtime::WriteStandardOutput("\nYou must call 'InitTPALDriver' to use these routines!\n\a");
    return 1;
  }
  return 0;
}

void TpalFadeIn(int16_t delayMs) {
  if (TpalReady()) return;
  for (int level = kDarkestLevel; level >= 1; --level) {
    WriteLevel(level);
    timing::SleepMs(delayMs);
  }
  WriteLevel(1);
  timing::SleepMs(1);
  WritePalette(tpal.currentPalette);
}

void TpalFadeOut(int16_t delayMs) {
  if (TpalReady()) return;
  for (int level = 1; level <= kFadeOutLevels; ++level) {
    WriteLevel(level);
    timing::SleepMs(delayMs);
  }
  WritePalette(Palette{});
}

void TpalLoadFont(const uint8_t* font) {
  if (TpalReady()) return;
  WriteRegisters(kOpenFontPlane);
  mem::CopyIn(kFontSegment, 0, font, kTpalFontBytes);
  WriteRegisters(kCloseFontPlane);
}

void TpalRestoreFont() { TpalLoadFont(tpal.savedFont.data()); }

void TpalClose() {
  if (TpalReady()) return;
  TpalLoadFont(tpal.savedFont.data());
  WritePalette(tpal.savedPalette);
  // Cleared last, because TpalLoadFont asks TpalReady itself and would refuse once the flag is 0.
  tpal.started = 0;
}
