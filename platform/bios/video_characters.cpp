// INT 10h 08h, 09h and 0Eh: reading and writing characters at the cursor. In graphics modes the
// characters are the ROM glyphs drawn in pixels.
#include <cstring>

#include "platform/bios/video.h"
#include "platform/bios/video_rom_fonts.h"
#include "platform/bios/video_screen.h"
#include "platform/sound/sound.h"
#include "platform/vga/frame_buffer.h"
#include "platform/vga/modes.h"
#include "platform/vga/vga.h"

namespace bios {
namespace {

constexpr uint8_t kBell = 7, kBackspace = 8, kLineFeed = 10, kCarriageReturn = 13;
constexpr double kBellHz = 896;
constexpr timing::Micros kBellLength = 330'000;
constexpr uint8_t kXorColour = 0x80;

// Counts cells from the start of the page: row 2, column 5 on an 80-column screen is 165.
uint32_t CellIndex(screen::Position p) { return uint32_t(p.row * screen::Columns() + p.col); }

// The whole cell must fit: at 320 pixels wide, column 39 ends exactly at 320 and passes, while
// column 40 is refused. A zero height is refused too.
bool CellOnScreen(int row, int col) {
  int height = screen::CharHeight();
  return height > 0 && col >= 0 && row >= 0 && (col + 1) * 8 <= vga::Width() && (row + 1) * height <= vga::Height();
}

// The frame buffer holds one byte per pixel. Nothing is checked here, so callers test CellOnScreen
// first.
uint8_t* CellLine(int row, int line, int col) {
  return vga::frame_buffer::Pixels() + size_t(row * screen::CharHeight() + line) * size_t(vga::Width()) +
         size_t(col) * 8;
}

// The glyph's pixels in the colour, the rest of the cell in colour 0; in 16-colour modes bit 7
// of the colour combines the glyph with what is there instead.
void DrawGlyph(uint8_t character, uint8_t colour, int row, int col) {
  if (!CellOnScreen(row, col)) return;
  int height = screen::CharHeight();
  const uint8_t* glyph = rom_fonts::ForHeight(height) + character * height;
  bool sixteen = vga::CurrentMode().picture == vga::Picture::SixteenColours;
  // Drawing the same glyph twice in this way restores the picture. In 256-colour modes bit 7 is
  // simply part of the colour.
  bool combine = sixteen && (colour & kXorColour);
  uint8_t ink = sixteen ? colour & 0x0F : colour;
  for (int line = 0; line < height; ++line) {
    uint8_t* pixel = CellLine(row, line, col);
    for (int dot = 0; dot < 8; ++dot, ++pixel) {
      uint8_t on = (glyph[line] << dot) & 0x80 ? ink : 0;
      *pixel = combine ? uint8_t(*pixel ^ on) : on;
    }
  }
}

// The character whose ROM glyph matches the lit pixels of the cell; 0 when none does.
uint8_t RecogniseGlyph(int row, int col) {
  if (!CellOnScreen(row, col)) return 0;
  int height = screen::CharHeight();
  // Sixteen rows are enough for the heights 8 and 16 that the graphics mode sets store.
  uint8_t cell[16] = {};
  for (int line = 0; line < height; ++line) {
    const uint8_t* pixel = CellLine(row, line, col);
    // The leftmost pixel ends up in bit 7, as in the ROM fonts: with only the outer two pixels lit
    // the row becomes 81h. Any nonzero colour counts as lit.
    for (int dot = 0; dot < 8; ++dot) cell[line] = uint8_t(cell[line] << 1 | (pixel[dot] != 0));
  }
  const uint8_t* font = rom_fonts::ForHeight(height);
  // The search goes upwards, so among identical glyphs the lowest code wins.
  for (int character = 0; character < 256; ++character)
    if (std::memcmp(font + character * height, cell, size_t(height)) == 0) return uint8_t(character);
  return 0;
}

// On the bottom row the position stays put and the screen scrolls instead. In text modes the new
// line takes the attribute of the cell at p, in graphics modes colour 0.
void NewLine(uint8_t page, screen::Position& p) {
  if (p.row + 1 < screen::Rows()) {
    ++p.row;
    return;
  }
  uint8_t fill = 0;
  if (!screen::Graphics())
    if (const uint8_t* cell = screen::TextCell(page, CellIndex(p))) fill = cell[1];
  ScrollUp(1, fill, 0, 0, uint8_t(screen::Rows() - 1), uint8_t(screen::Columns() - 1));
}

}  // namespace

Cell ReadCell(uint8_t page) {
  screen::Position p = screen::Cursor(page);
  if (screen::Graphics()) return {RecogniseGlyph(p.row, p.col), 0};
  const uint8_t* cell = screen::TextCell(page, CellIndex(p));
  return cell ? Cell{cell[0], cell[1]} : Cell{0, 0};
}

// The cursor does not move. In graphics modes the run stops at the end of the row; in text modes
// it continues onto following rows until text memory ends.
void WriteCell(uint8_t character, uint8_t attribute, uint8_t page, uint16_t count) {
  screen::Position p = screen::Cursor(page);
  if (screen::Graphics()) {
    for (int i = 0; i < count && p.col + i < screen::Columns(); ++i) DrawGlyph(character, attribute, p.row, p.col + i);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t* cell = screen::TextCell(page, CellIndex(p) + i);
    if (!cell) return;
    cell[0] = character;
    cell[1] = attribute;
  }
}

// The switch changes a local copy of the cursor, which SetCursorPosition stores and shows at the
// end. The bell returns early because it moves nothing.
void WriteTeletype(uint8_t character, uint8_t colour) {
  uint8_t page = screen::ActivePage();
  screen::Position p = screen::Cursor(page);
  switch (character) {
    case kBell: sound::Tone(kBellHz, kBellLength); return;
    case kBackspace:
      // Backspace erases nothing and stops at column 0 without going back to the row above.
      if (p.col > 0) --p.col;
      break;
    case kCarriageReturn: p.col = 0; break;
    case kLineFeed: NewLine(page, p); break;
    default:
      if (screen::Graphics()) {
        DrawGlyph(character, colour, p.row, p.col);
      } else if (uint8_t* cell = screen::TextCell(page, CellIndex(p))) {
        // The cell's attribute is left as it was; the colour argument counts only in graphics
        // modes.
        cell[0] = character;
      }
      // Column 79 of 80 steps to 80 and wraps. The column is cleared first, so a scroll takes its
      // fill from the first cell of the bottom row.
      if (++p.col >= screen::Columns()) {
        p.col = 0;
        NewLine(page, p);
      }
      break;
  }
  SetCursorPosition(page, p.row, p.col);
}

}  // namespace bios
