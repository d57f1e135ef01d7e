// The scan-out: the picture the monitor shows for the card's current state and the machine time.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/bios/mouse.h"
#include "platform/machine/memory.h"
#include "platform/time/clock.h"
#include "platform/vga/attribute_controller.h"
#include "platform/vga/crtc.h"
#include "platform/vga/dac.h"
#include "platform/vga/font_plane.h"
#include "platform/vga/frame_buffer.h"
#include "platform/vga/graphics_controller.h"
#include "platform/vga/modes.h"
#include "platform/vga/scan_position.h"
#include "platform/vga/sequencer.h"
#include "platform/vga/vga.h"

namespace vga {
namespace {

constexpr uint32_t kColourText = 0xB8000;
constexpr uint32_t kMonochromeText = 0xB0000;
constexpr uint32_t kTextWindowMask = 0x7FFF;
constexpr uint8_t kMemoryMapMask = 0x0C;
constexpr uint8_t kMapB000 = 0x08;
constexpr uint8_t kFirstLineGraphic = 0xC0, kLastLineGraphic = 0xDF;
// Character blink toggles every 16 frames, the cursor every 8.
constexpr int64_t kBlinkHalfPeriod = 16;
constexpr int64_t kCursorHalfPeriod = 8;

void Resize(Frame& frame, int width, int height) {
  frame.width = width;
  frame.height = height;
  frame.rgba.resize(size_t(width) * size_t(height) * 4);
}

void Store(uint8_t* at, uint32_t pixel) { std::memcpy(at, &pixel, sizeof pixel); }

struct TextCell {
  uint32_t foreground, background;
  const uint8_t* glyph;
  bool ninthFromEighth, underline, cursor;
};

struct TextScreen {
  int columns, pitch, cellWidth, cellHeight, lines;
  uint16_t start, cursorLocation;
  int cursorFirst, cursorLast;
  bool blinkEnabled, blinkVisible, cursorVisible, lineGraphics, underlines;
  int underlineLine;
  int pointerColumn, pointerRow;  // -1 when the mouse pointer is hidden
  const uint8_t* memory;
  uint32_t colours[16];
};

TextScreen ReadTextScreen(int height) {
  TextScreen s{};
  s.columns = crtc::Columns();
  s.pitch = crtc::RowPitch();
  s.cellWidth = sequencer::NineDotCells() ? 9 : 8;
  s.cellHeight = crtc::CharacterHeight();
  s.lines = std::min(crtc::DisplayedLines(), height);
  s.start = crtc::StartAddress();
  s.cursorLocation = crtc::CursorLocation();
  s.cursorFirst = crtc::CursorStartLine();
  s.cursorLast = crtc::CursorEndLine();
  int64_t frames = scan_position::FramesAt(timing::Now());
  s.blinkEnabled = attribute_controller::BlinkEnabled();
  s.blinkVisible = frames / kBlinkHalfPeriod % 2 == 0;
  s.cursorVisible = crtc::CursorEnabled() && frames / kCursorHalfPeriod % 2 == 0;
  s.lineGraphics = s.cellWidth == 9 && attribute_controller::LineGraphics();
  s.underlines = attribute_controller::MonochromeAttributes();
  s.underlineLine = crtc::UnderlineLine();
  bool pointer = mouse::PointerVisible();
  s.pointerColumn = pointer ? mouse::PointerColumn() : -1;
  s.pointerRow = pointer ? mouse::PointerRow() : -1;
  bool monochromeMap = (graphics_controller::Register(graphics_controller::kMiscellaneous) & kMemoryMapMask) == kMapB000;
  s.memory = mem::Ram(monochromeMap ? kMonochromeText : kColourText);
  for (uint8_t c = 0; c < 16; ++c) s.colours[c] = dac::Shown(attribute_controller::DacIndex(c));
  return s;
}

TextCell ReadCell(const TextScreen& s, int row, int column) {
  uint16_t location = uint16_t(s.start + row * s.pitch + column);
  uint32_t address = (uint32_t(location) * 2) & kTextWindowMask;
  uint8_t character = s.memory[address], attribute = s.memory[address + 1];
  int background = attribute >> 4;
  bool hidden = false;
  if (s.blinkEnabled) {
    background &= 7;
    hidden = (attribute & 0x80) && !s.blinkVisible;
  }
  TextCell cell{s.colours[attribute & 0x0F], s.colours[background],
                font_plane::Glyph(sequencer::CharacterBlock(attribute & 0x08), character),
                s.lineGraphics && character >= kFirstLineGraphic && character <= kLastLineGraphic,
                s.underlines && (attribute & 0x77) == 0x01, s.cursorVisible && location == s.cursorLocation};
  if (column == s.pointerColumn && row == s.pointerRow) {
    std::swap(cell.foreground, cell.background);
  } else if (hidden) {
    cell.foreground = cell.background;
  }
  return cell;
}

void DrawCell(const TextScreen& s, const TextCell& cell, int row, int column, Frame& frame) {
  for (int line = 0; line < s.cellHeight; ++line) {
    int y = row * s.cellHeight + line;
    if (y >= s.lines) return;
    unsigned bits = unsigned(cell.glyph[line]) << 1;
    if (cell.ninthFromEighth) bits |= bits >> 1 & 1;
    if ((cell.underline && line == s.underlineLine) ||
        (cell.cursor && line >= s.cursorFirst && line <= s.cursorLast))
      bits = 0x1FF;
    if (s.cellWidth == 8) bits >>= 1;
    uint8_t* out = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(column * s.cellWidth)) * 4];
    for (int dot = s.cellWidth - 1; dot >= 0; --dot, out += 4)
      Store(out, (bits >> dot) & 1 ? cell.foreground : cell.background);
  }
}

void RenderText(Frame& frame) {
  int height = CurrentMode().timing->activeLines;
  TextScreen s = ReadTextScreen(height);
  Resize(frame, s.columns * s.cellWidth, height);
  const uint8_t black[4] = {0, 0, 0, 0xFF};
  for (size_t at = 0; at < frame.rgba.size(); at += 4) std::memcpy(&frame.rgba[at], black, 4);
  int rows = (s.lines + s.cellHeight - 1) / s.cellHeight;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < s.columns; ++column) DrawCell(s, ReadCell(s, row, column), row, column, frame);
}

void RenderPixels(Frame& frame) {
  const Mode& mode = CurrentMode();
  uint32_t shown[256];
  for (int i = 0; i < 256; ++i)
    shown[i] = dac::Shown(mode.picture == Picture::SixteenColours ? attribute_controller::DacIndex(uint8_t(i & 0x0F))
                                                                  : uint8_t(i));
  Resize(frame, mode.width, mode.height);
  const uint8_t* pixels = frame_buffer::Pixels();
  size_t count = size_t(mode.width) * size_t(mode.height);
  for (size_t i = 0; i < count; ++i) Store(&frame.rgba[i * 4], shown[pixels[i]]);
}

}  // namespace

void RenderFrame(Frame& frame) {
  if (CurrentMode().picture == Picture::Text) {
    RenderText(frame);
  } else {
    RenderPixels(frame);
  }
}

}  // namespace vga
