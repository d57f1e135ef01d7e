/*
 * Draws text as a miniature in graphics mode: a character cell becomes a block of 2 by 4 pixels,
 * and the rows fold into panels side by side. RenderByteHires passes a byte to the shared
 * dispatcher, which calls back into HiresRenderer to draw, move the cursor, clear the page or
 * change the attribute. Cursor, attribute, parse state and parameters live in `hires`; music state
 * and the saved cursor are shared through `interp` and `screenState`.
 */
#include "viewer/core/hires_renderer.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "platform/vga/frame_buffer.h"
#include "platform/vga/vga.h"
#include "viewer/core/byte_dispatcher.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/status_lines.h"

HiresState hires = {1, 1, 3, 0, {}};

namespace {

constexpr int16_t kColumns = 80;
constexpr int16_t kLastRow = 640;
constexpr int16_t kPageRows = 440;
constexpr int16_t kCursorRowLimit = 150;
constexpr int16_t kPanelRows = 110;
// Panel pitch in pixels: 80 columns of 2 pixels and a gap of 4. Column 80 of panel 0 covers x 160
// and 161, column 1 of panel 1 starts at 164 + 2 = 166.
constexpr int kPanelWidth = 164;
constexpr int kScreenWidth = 640;
constexpr int16_t kPageAttr = 3;

// The pixels of a glyph: bit i of `left` and `right` is pixel row i (0..3) of the cell's left and
// right pixel column.
struct HiresGlyph {
  uint8_t left, right;
};

constexpr uint8_t kNone = 0, kAll = 0b1111;
constexpr uint8_t Rows(std::initializer_list<int> rows) {
  uint8_t bits = 0;
  for (int r : rows) bits = uint8_t(bits | 1 << r);
  return bits;
}

struct GlyphClass {
  std::initializer_list<uint8_t> characters;
  HiresGlyph glyph;
};

// Characters not listed (and 33..175) show a small dot at the bottom, the shape of most text.
constexpr HiresGlyph kDefaultGlyph = {Rows({2, 3}), Rows({3})};
const GlyphClass kGlyphClasses[] = {
    {{32}, {kNone, kNone}},
    {{176}, {Rows({0, 1}), Rows({1})}},
    {{177}, {Rows({0, 2, 3}), Rows({0, 1, 3})}},
    {{178}, {kAll, Rows({0, 1, 3})}},
    {{179, 180, 181, 182, 185, 186}, {kAll, kNone}},
    {{183, 184, 187, 191}, {Rows({2, 3}), kNone}},
    {{188, 189, 190}, {Rows({0, 1, 2}), kNone}},
    {{192, 193, 200, 202}, {Rows({0, 1, 2}), Rows({2})}},
    {{194, 195, 198, 199, 201, 203, 204, 218}, {Rows({2, 3}), Rows({2})}},
    {{196, 205}, {Rows({2}), Rows({2})}},
    {{197}, {kAll, Rows({2})}},
    {{219}, {kAll, kAll}},
    {{220}, {Rows({2, 3}), Rows({2, 3})}},
    {{221}, {kAll, kNone}},
    {{222}, {kNone, kAll}},
    {{223}, {Rows({0, 1}), Rows({0, 1})}},
};

const std::array<HiresGlyph, 256> kGlyphs = [] {
  std::array<HiresGlyph, 256> glyphs;
  glyphs.fill(kDefaultGlyph);
  for (const GlyphClass& glyphClass : kGlyphClasses)
    for (uint8_t c : glyphClass.characters) glyphs[c] = glyphClass.glyph;
  return glyphs;
}();

// The cell painted in bg and its glyph's pixels in fg, pixel by pixel: the same pixels as the
// background lines and the glyph's short lines, at a fraction of the cost of drawing lines. A
// cell wholly on the screen is stored straight into the frame; one at its edge is clipped.
void DrawCell(uint8_t character) {
  // Row 115, column 10 lies in panel 1: x = 164 + 20 = 184, y = (115 - 110) * 4 = 20. The cursor
  // moves below keep row and column at 1 or more, so neither coordinate goes negative.
  int panel = hires.hiresRow / kPanelRows;
  int x = panel * kPanelWidth + hires.hiresCol * 2;
  // Cells right of the screen (the last columns of panel 3, every panel after it) show nothing.
  if (x < kScreenWidth) {
    int y = (hires.hiresRow - panel * kPanelRows) * 4;
    // All four high bits select the background: attribute 0x9E paints colour 14 on 9, and bit 7
    // does not blink.
    uint8_t bg = uint8_t((hires.hiresAttr >> 4) & 15), fg = uint8_t(hires.hiresAttr & 15);
    HiresGlyph glyph = kGlyphs[character];
    int width = vga::Width();
    if (x + 1 < width && y + 3 < vga::Height()) {
      uint8_t* pixels = vga::frame_buffer::Pixels() + size_t(y) * size_t(width) + size_t(x);
      for (int r = 0; r < 4; ++r, pixels += width) {
        pixels[0] = glyph.left >> r & 1 ? fg : bg;
        pixels[1] = glyph.right >> r & 1 ? fg : bg;
      }
    } else {
      for (int r = 0; r < 4; ++r) {
        vga::PutPixel(x, y + r, glyph.left >> r & 1 ? fg : bg);
        vga::PutPixel(x + 1, y + r, glyph.right >> r & 1 ? fg : bg);
      }
    }
  }
  // The wrap comes as soon as column 80 is drawn, not with the next character, and starts no page;
  // a line feed does that.
  if (++hires.hiresCol > kColumns) {
    hires.hiresCol = 1;
    hires.hiresRow = std::min<int16_t>(int16_t(hires.hiresRow + 1), kLastRow);
  }
}

void Home() { hires.hiresCol = hires.hiresRow = 1; }

// Keeps the attribute, which ESC [ J relies on; NewPage resets it.
void ClearPage() {
  Home();
  // The fill must come before the status bar, which it would erase.
  vga::FillScreen(0);
  GraphicsStatusBar();
}

void NewPage() {
  hires.hiresAttr = kPageAttr;
  ClearPage();
}

struct HiresRenderer {
  static constexpr bool kAvatar = false;
  static InterpreterState& State() { return interp; }
  static int16_t& ParseState() { return hires.parseState; }
  static CsiParameterSet& Csi() { return hires.csi; }

  static void TextByte(uint8_t b) {
    switch (b) {
      case 7:
        byte_dispatcher::SoundBell();
        return;
      case 8:
        if (hires.hiresCol >= 2) --hires.hiresCol;
        return;
      case 9:
        // Column 1 goes to 8, 8 to 16, and 80 stays at 80.
        hires.hiresCol = std::min<int16_t>(int16_t(hires.hiresCol / 8 * 8 + 8), kColumns);
        return;
      case 10:
        if (++hires.hiresRow > kPageRows) {
          // Called while the full page is still on the screen, since NewPage clears it.
          SlideStatusBarOut();
          NewPage();
        }
        return;
      case 12:
        NewPage();
        return;
      case 13:
        hires.hiresCol = 1;
        return;
      case 27:
        byte_dispatcher::BeginEscape(interp, hires.parseState);
        return;
      default:
        DrawCell(b);
    }
  }

  // On false the dispatcher hands the byte to TextByte, so an unknown final is treated as text.
  static bool CsiFinal(uint8_t b) {
    ScreenState& s = screenState;
    CsiParameterSet& csi = hires.csi;
    switch (b) {
      case 'H':
      case 'f':
        // The row must be read first: StoreCsiParameter also stores the pending number that
        // SecondCsiParameter reads. In ESC [ 5;10H the 5 is stored at the semicolon, the 10 only
        // here; a missing number counts as 1.
        hires.hiresRow = std::min<int16_t>(StoreCsiParameter(csi), kCursorRowLimit);
        hires.hiresCol = std::min<int16_t>(SecondCsiParameter(csi), kColumns);
        return true;
      case 'A':
        hires.hiresRow = std::max<int16_t>(int16_t(hires.hiresRow - StoreCsiParameter(csi)), 1);
        return true;
      case 'B':
        hires.hiresRow = std::min<int16_t>(int16_t(hires.hiresRow + StoreCsiParameter(csi)), kCursorRowLimit);
        return true;
      case 'C':
        hires.hiresCol = std::min<int16_t>(int16_t(hires.hiresCol + StoreCsiParameter(csi)), kColumns);
        return true;
      case 'D':
        hires.hiresCol = std::max<int16_t>(int16_t(hires.hiresCol - StoreCsiParameter(csi)), 1);
        return true;
      case 's':
        s.savedCol = hires.hiresCol;
        s.savedRow = hires.hiresRow;
        return true;
      case 'u':
        // The saved position sits in the shared screenState, so it is brought into this renderer's
        // range before DrawCell turns it into a pixel address.
        hires.hiresCol = std::clamp<int16_t>(s.savedCol, 1, kColumns);
        hires.hiresRow = std::clamp<int16_t>(s.savedRow, 1, kLastRow);
        return true;
      case 'J':
        ClearPage();
        return true;
      case 'm':
        hires.hiresAttr = SelectGraphicRendition(csi, hires.hiresAttr, kAnsiToPc, !s.isMono);
        return true;
      // Accepted without effect; otherwise these letters would be drawn as cells.
      case 'K':
      case 'n':
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

void RenderByteHires(uint8_t b) { byte_dispatcher::Dispatch<HiresRenderer>(b); }
