#pragma once
// The text-mode palette and font driver: it keeps the DAC palette and font plane found at start,
// fades the text screen in from black and out to black, loads a font of the program's own and
// puts the saved ones back. It reaches the VGA registers directly; only its checks use the BIOS.
#include <array>
#include <cstdint>

constexpr int kTpalPaletteBytes = 768;
constexpr int kTpalFontBytes = 8192;  // 256 glyph slots of 32 bytes, as font plane 2 holds them

struct TpalState {
  int16_t started = 0;
  std::array<uint8_t, kTpalPaletteBytes> currentPalette{};  // what the fades go to and from
  std::array<uint8_t, kTpalPaletteBytes> savedPalette{};
  std::array<uint8_t, kTpalFontBytes> savedFont{};
};
extern TpalState tpal;

// On a VGA, once: saves the palette and the font and starts the driver.
void InitTPALDriver();
// 0 when the other operations may run: a VGA in a text mode with the driver started (when it is
// not started, a reminder with a bell goes to standard output).
int16_t TpalReady();
// Delays are milliseconds of the machine clock, one per palette step.
void TpalFadeIn(int16_t delayMs);
void TpalFadeOut(int16_t delayMs);
void TpalLoadFont(const uint8_t* font);  // kTpalFontBytes bytes into font plane 2
void TpalRestoreFont();
void TpalClose();  // the saved font and palette back; the driver stops
