#include "tools/gifloader_artwork/credits_font.h"

#include <algorithm>

namespace gifloader_artwork {
namespace {

constexpr int kLines = 16;
constexpr int kSlotBytes = 32;
// The line-drawing and block characters join their neighbours and stay as they are.
constexpr int kFirstJoined = 0xB0, kLastJoined = 0xDF;
constexpr int kSlantedLines = 7;  // the top lines lean one dot to the right

// One scan line thickened by a dot to the right where the cell has room.
uint8_t Bold(uint8_t line) { return uint8_t(line | line >> 1); }

void DrawGlyph(const uint8_t* plain, uint8_t* slot) {
  for (int y = 0; y < kLines; ++y) {
    uint8_t line = plain[y];
    // A glyph that fills its right-most dot leans no further.
    if (y < kSlantedLines && !(line & 0x01)) line = uint8_t(line >> 1);
    slot[y] = Bold(line);
  }
}

}  // namespace

std::vector<uint8_t> BuildCreditsFont(const std::vector<uint8_t>& plainFont) {
  std::vector<uint8_t> font(kCreditsFontBytes, 0);
  for (int c = 0; c < 256; ++c) {
    const uint8_t* plain = plainFont.data() + c * kLines;
    uint8_t* slot = font.data() + c * kSlotBytes;
    if (c >= kFirstJoined && c <= kLastJoined) {
      std::copy(plain, plain + kLines, slot);
      continue;
    }
    DrawGlyph(plain, slot);
  }
  return font;
}

}  // namespace gifloader_artwork
