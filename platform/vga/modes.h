#pragma once
// What the card is set up to show: text, 16 colours (mode 12h) or 256 colours, its size, and the
// scan timing that the input status register and the blink phases follow.
#include <cstdint>

namespace vga {

enum class Picture { Text, SixteenColours, TwoFiftySixColours };

// Times in character clocks: a scan line is `lineClocks` long with `activeClocks` of picture.
struct ScanTiming {
  int64_t clocksPerSecond;
  int lineClocks, activeClocks;
  int frameLines, activeLines;
  int retraceStartLine, retraceEndLine;  // vertical retrace, end exclusive
};

struct Mode {
  Picture picture = Picture::Text;
  int width = 0, height = 0;  // graphics; 0 in text
  bool frameInConventionalRam = false;  // mode 13h: the frame is plain RAM at A000:0000
  const ScanTiming* timing = nullptr;
};

const Mode& CurrentMode();

// The registers and picture of a standard BIOS mode: 3 and 7 (text), 12h, 13h. Memory is
// left as it is; false for any other number.
bool SetStandardMode(uint8_t biosMode);
void ResetMode();

}  // namespace vga
