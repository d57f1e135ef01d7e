// The scan-out: the picture the monitor shows for the card's current state and the machine time.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/machine/memory.h"
#include "platform/time/clock.h"
#include "platform/vga/attribute_controller.h"
#include "platform/vga/crtc.h"
#include "platform/vga/dac.h"
#include "platform/vga/font_plane.h"
#include "platform/vga/frame_buffer.h"
#include "platform/vga/glyph_rows.h"
#include "platform/vga/graphics_controller.h"
#include "platform/vga/modes.h"
#include "platform/vga/scan_position.h"
#include "platform/vga/sequencer.h"
#include "platform/vga/vga.h"

namespace vga {
namespace {

constexpr uint32_t kColourText = 0xB8000;
constexpr uint32_t kMonochromeText = 0xB0000;
constexpr uint32_t kTextWindowBytes = 0x8000;
constexpr uint32_t kTextWindowMask = kTextWindowBytes - 1;
constexpr uint8_t kMemoryMapMask = 0x0C;
constexpr uint8_t kMapB000 = 0x08;
using glyph_rows::kNineDots;
// Character blink toggles every 16 frames, the cursor every 8.
constexpr int64_t kBlinkHalfPeriod = 16;
constexpr int64_t kCursorHalfPeriod = 8;

// For each glyph row byte, a mask per dot (bit 7 leftmost): all ones where the dot is lit.
constexpr auto kDotMasks = [] {
  std::array<std::array<uint32_t, 8>, 256> masks{};
  for (int bits = 0; bits < 256; ++bits)
    for (int dot = 0; dot < 8; ++dot)
      masks[size_t(bits)][size_t(dot)] = glyph_rows::DotLit(uint8_t(bits), dot) ? ~0u : 0u;
  return masks;
}();

void Resize(Frame& frame, int width, int height) {
  frame.width = width;
  frame.height = height;
  frame.rgba.resize(size_t(width) * size_t(height) * 4);
}

uint32_t BorderColour() { return dac::Shown(attribute_controller::Register(attribute_controller::kOverscan)); }

struct DrawnCell {
  uint32_t foreground, background;
  const uint8_t* glyph;
  bool ninthFromEighth, underline, cursor;
};

// Everything a text picture is drawn from besides the text memory and the font plane. Its bytes,
// padding included (zeroed), are part of the frame's source.
struct TextScreen {
  int height;  // of the picture: the mode's scan lines
  int columns, pitch, cellWidth, cellHeight, lines;
  uint16_t start, cursorLocation;
  int cursorFirst, cursorLast;
  bool blinkEnabled, blinkVisible, cursorVisible, lineGraphics, underlines;
  int underlineLine;
  int pointerColumn, pointerRow;  // -1 when the mouse pointer is hidden
  uint8_t characterMaps;          // the sequencer's character map select
  const uint8_t* memory;
  uint32_t colours[16];
  uint32_t border;
};

uint32_t CellAddress(const TextScreen& s, int row, int column) {
  return (uint32_t(uint16_t(s.start + row * s.pitch + column)) * 2) & kTextWindowMask;
}

int TextRows(const TextScreen& s) { return (s.lines + s.cellHeight - 1) / s.cellHeight; }

bool AnyCellBlinks(const TextScreen& s) {
  for (int row = 0; row < TextRows(s); ++row)
    for (int column = 0; column < s.columns; ++column)
      if (s.memory[CellAddress(s, row, column) + 1] & 0x80) return true;
  return false;
}

TextScreen ReadTextScreen() {
  TextScreen s;
  std::memset(&s, 0, sizeof s);
  s.height = CurrentMode().timing->activeLines;
  s.columns = crtc::Columns();
  s.pitch = crtc::RowPitch();
  s.cellWidth = sequencer::NineDotCells() ? kNineDots : 8;
  s.cellHeight = crtc::CharacterHeight();
  s.lines = std::min(crtc::DisplayedLines(), s.height);
  s.start = crtc::StartAddress();
  s.cursorLocation = crtc::CursorLocation();
  s.cursorFirst = crtc::CursorStartLine();
  s.cursorLast = crtc::CursorEndLine();
  int64_t frames = scan_position::FramesAt(timing::Now());
  s.blinkEnabled = attribute_controller::BlinkEnabled();
  s.blinkVisible = frames / kBlinkHalfPeriod % 2 == 0;
  s.cursorVisible = crtc::CursorEnabled() && frames / kCursorHalfPeriod % 2 == 0;
  s.lineGraphics = s.cellWidth == kNineDots && attribute_controller::LineGraphics();
  s.underlines = attribute_controller::MonochromeAttributes();
  s.underlineLine = crtc::UnderlineLine();
  PointerCell pointer = ShownPointerCell();
  s.pointerColumn = pointer.column < 0 ? -1 : pointer.column;
  s.pointerRow = pointer.column < 0 ? -1 : pointer.row;
  s.characterMaps = sequencer::Register(sequencer::kCharacterMapSelect);
  bool monochromeMap = (graphics_controller::Register(graphics_controller::kMiscellaneous) & kMemoryMapMask) == kMapB000;
  s.memory = mem::Ram(monochromeMap ? kMonochromeText : kColourText);
  for (uint8_t c = 0; c < 16; ++c) s.colours[c] = dac::Shown(attribute_controller::DacIndex(c));
  s.border = BorderColour();
  // The phases count only where they show, so that an idle screen stays the same picture.
  if (s.blinkEnabled && !AnyCellBlinks(s)) s.blinkVisible = true;
  if (s.cursorFirst > s.cursorLast) s.cursorVisible = false;
  return s;
}

DrawnCell ReadCell(const TextScreen& s, int row, int column) {
  uint16_t location = uint16_t(s.start + row * s.pitch + column);
  uint32_t address = CellAddress(s, row, column);
  uint8_t character = s.memory[address], attribute = s.memory[address + 1];
  int background = attribute >> 4;
  bool hidden = false;
  if (s.blinkEnabled) {
    background &= 7;
    hidden = (attribute & 0x80) && !s.blinkVisible;
  }
  DrawnCell cell{s.colours[attribute & 0x0F], s.colours[background],
                font_plane::Glyph(sequencer::CharacterBlock(attribute & 0x08), character),
                s.lineGraphics && glyph_rows::LineGraphic(character),
                s.underlines && (attribute & 0x77) == 0x01, s.cursorVisible && location == s.cursorLocation};
  if (column == s.pointerColumn && row == s.pointerRow) {
    std::swap(cell.foreground, cell.background);
  } else if (hidden) {
    cell.foreground = cell.background;
  }
  return cell;
}

// One scan line of a cell: its 8 or 9 dots from `out` on.
void DrawCellLine(const TextScreen& s, const DrawnCell& cell, int line, uint8_t* out) {
  uint8_t bits = cell.glyph[line];
  bool ninth = cell.ninthFromEighth && (bits & 1);
  if ((cell.underline && line == s.underlineLine) || (cell.cursor && line >= s.cursorFirst && line <= s.cursorLast)) {
    bits = 0xFF;
    ninth = true;
  }
  const std::array<uint32_t, 8>& lit = kDotMasks[bits];
  uint32_t change = cell.foreground ^ cell.background, dots[8];
  for (int dot = 0; dot < 8; ++dot) dots[dot] = cell.background ^ (change & lit[size_t(dot)]);
  std::memcpy(out, dots, sizeof dots);
  if (s.cellWidth == kNineDots) std::memcpy(out + sizeof dots, ninth ? &cell.foreground : &cell.background, 4);
}

// Row by row of cells, each scan line of the row drawn across the screen; only the rows marked
// when some are (the rest of the frame shows this screen already).
void DrawText(const TextScreen& s, Frame& frame, const std::vector<bool>& onlyRows = {}) {
  if (onlyRows.empty()) Resize(frame, s.columns * s.cellWidth, s.height);
  frame.border = s.border;
  frame.drawnRuns.clear();
  frame.drawnFrom = onlyRows.empty() ? 0 : frame.height;
  frame.drawnTo = onlyRows.empty() ? frame.height : 0;
  size_t lineBytes = size_t(frame.width) * 4;
  std::vector<DrawnCell> cells(size_t(s.columns));
  for (int row = 0; row < TextRows(s); ++row) {
    if (!onlyRows.empty() && !onlyRows[size_t(row)]) continue;
    int y = row * s.cellHeight;
    frame.drawnFrom = std::min(frame.drawnFrom, y);
    frame.drawnTo = std::max(frame.drawnTo, std::min(y + s.cellHeight, frame.height));
    for (int column = 0; column < s.columns; ++column) cells[size_t(column)] = ReadCell(s, row, column);
    for (int line = 0; line < s.cellHeight && y + line < s.lines; ++line) {
      uint8_t* out = &frame.rgba[size_t(y + line) * lineBytes];
      for (const DrawnCell& cell : cells) {
        DrawCellLine(s, cell, line, out);
        out += s.cellWidth * 4;
      }
    }
  }
  if (!onlyRows.empty()) return;
  // Below the displayed lines the monitor is black.
  const uint8_t black[4] = {0, 0, 0, 0xFF};
  for (size_t at = size_t(std::max(s.lines, 0)) * lineBytes; at < frame.rgba.size(); at += 4)
    std::memcpy(&frame.rgba[at], black, 4);
}

// A graphics picture besides its pixels; its bytes are part of the frame's source, as above.
struct PixelScreen {
  int width, height;
  const uint8_t* pixels;
  uint32_t shown[256];  // the colour of each pixel value
  uint32_t border;
};

PixelScreen ReadPixelScreen() {
  const Mode& mode = CurrentMode();
  PixelScreen s;
  std::memset(&s, 0, sizeof s);
  s.width = mode.width;
  s.height = mode.height;
  s.pixels = frame_buffer::Pixels();
  for (int i = 0; i < 256; ++i)
    s.shown[i] = dac::Shown(mode.picture == Picture::SixteenColours ? attribute_controller::DacIndex(uint8_t(i & 0x0F))
                                                                    : uint8_t(i));
  s.border = BorderColour();
  return s;
}

void DrawPixels(const PixelScreen& s, Frame& frame) {
  Resize(frame, s.width, s.height);
  frame.border = s.border;
  frame.drawnFrom = 0;
  frame.drawnTo = frame.height;
  frame.drawnRuns.clear();
  // Locals: the bytes written could alias anything the loop would otherwise read again.
  const uint8_t* pixels = s.pixels;
  uint8_t* out = frame.rgba.data();
  size_t count = size_t(s.width) * size_t(s.height);
  for (size_t i = 0; i < count; ++i) std::memcpy(out + i * 4, &s.shown[pixels[i]], 4);
}

// Unchanged pixels up to this many between two changed ones are drawn again with them: one run
// costs a display more than a few pixels.
constexpr int kRunGap = 8;

enum class Redrawn { Nothing, Runs, Whole };

// Most of a changed line is as it was: compared 64 bytes at a time, in the machine's vector
// registers.
using Lanes = uint64_t __attribute__((vector_size(16)));
bool Same64(const uint8_t* a, const uint8_t* b) {
  Lanes x[4], y[4];
  std::memcpy(x, a, sizeof x);
  std::memcpy(y, b, sizeof y);
  const Lanes differing = (x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3]);
  return (differing[0] | differing[1]) == 0;
}

// The first x at or after `x` where the lines differ, or `width`.
int NextDifference(const uint8_t* a, const uint8_t* b, int x, int width) {
  while (x + 64 <= width && Same64(a + x, b + x)) x += 64;
  for (; x + 8 <= width; x += 8) {
    uint64_t u, v;
    std::memcpy(&u, a + x, 8);
    std::memcpy(&v, b + x, 8);
    if (u != v) return x + (std::endian::native == std::endian::little ? std::countr_zero(u ^ v) : std::countl_zero(u ^ v)) / 8;
  }
  while (x < width && a[x] == b[x]) ++x;
  return x;
}

using Recoloured = std::array<uint8_t, 256>;  // 1 for each pixel value whose colour turned

// The runs of a line where no colour turned: pixels that differ from the kept ones, with up to
// kRunGap - 1 others between two; each drawn and taken into the kept line (none: the line stayed).
template <typename Draw>
void DrawChangedValues(const uint8_t* now, uint8_t* was, int width, const Draw& draw) {
  for (int x = NextDifference(now, was, 0, width); x < width; x = NextDifference(now, was, x, width)) {
    int from = x, to = x + 1;
    for (x = to; x < width && x - to < kRunGap; ++x)
      if (now[x] != was[x]) to = x + 1;
    draw(from, to);
    std::memcpy(was + from, now + from, size_t(to - from));
    x = to;
  }
}

// The same where colours turned: pixels whose value changed or whose colour turned.
template <typename Draw>
void DrawChangedLine(const uint8_t* now, uint8_t* was, int width, const Recoloured& recoloured, const Draw& draw) {
  auto differs = [&](int x) { return now[x] != was[x] || recoloured[now[x]]; };
  // With colours turned every pixel is looked up; eight at a time without a branch each.
  auto anyOfEightDiffers = [&](int x) {
    uint8_t found = 0;
    for (int i = x; i < x + 8; ++i) found |= uint8_t(now[i] ^ was[i]) | recoloured[now[i]];
    return found != 0;
  };
  for (int x = 0; x < width;) {
    if (x + 8 <= width && !anyOfEightDiffers(x)) {
      x += 8;
      continue;
    }
    if (!differs(x)) {
      ++x;
      continue;
    }
    int from = x, to = x + 1;
    for (x = to; x < width && x - to < kRunGap; ++x)
      if (differs(x)) to = x + 1;
    draw(from, to);
    std::memcpy(was + from, now + from, size_t(to - from));
    x = to;
  }
}

// The same runs for a line whose values stayed, where only turned colours differ: found from the
// stretches of one value along the line (worked out here when `starts` is empty), not pixel by pixel.
template <typename Draw>
void DrawRecolouredStretches(const uint8_t* now, int width, const Recoloured& recoloured, std::vector<uint16_t>& starts,
                             const Draw& draw) {
  if (starts.empty())
    for (int x = 0; x < width; ++x)
      if (x == 0 || now[x] != now[x - 1]) starts.push_back(uint16_t(x));
  // The stretches of a turned colour listed first, without a branch each (which of them turned is
  // as good as random), then joined into runs.
  thread_local std::vector<uint16_t> turned;
  turned.resize(starts.size());
  size_t count = 0;
  for (size_t k = 0; k < starts.size(); ++k) {
    turned[count] = uint16_t(k);
    count += recoloured[now[starts[k]]];
  }
  int from = -1, to = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t k = turned[i];
    int start = starts[k], end = k + 1 < starts.size() ? starts[k + 1] : width;
    if (from >= 0 && start - to < kRunGap) {
      to = end;
      continue;
    }
    if (from >= 0) draw(from, to);
    from = start;
    to = end;
  }
  if (from >= 0) draw(from, to);
}

// The pixels that differ from the frame's source (their value or their colour), drawn as runs
// and taken into the kept source; Whole when the picture itself changed (its mode, its memory).
Redrawn DrawChangedPixels(const PixelScreen& s, Frame& frame) {
  std::vector<uint8_t>& kept = frame.source;
  const int width = s.width;
  const size_t count = size_t(width) * size_t(s.height);
  if (kept.size() != sizeof s + count || frame.rgba.size() != count * 4 || frame.width != width) return Redrawn::Whole;
  PixelScreen before;
  std::memcpy(&before, kept.data(), sizeof before);
  if (before.width != s.width || before.height != s.height || before.pixels != s.pixels) return Redrawn::Whole;
  Recoloured recoloured{};
  bool anyRecoloured = false;
  for (int i = 0; i < 256; ++i) anyRecoloured |= recoloured[size_t(i)] = before.shown[i] != s.shown[i];
  // A render that finds nothing new leaves a frame that is not shown: its record may change.
  std::vector<Frame::Run>& runs = frame.drawnRuns;
  runs.clear();
  std::vector<std::vector<uint16_t>>& stretches = frame.sourceStretches;
  stretches.resize(size_t(s.height));
  frame.drawnFrom = s.height;
  frame.drawnTo = 0;
  for (int y = 0; y < s.height; ++y) {
    const uint8_t* now = s.pixels + size_t(y) * size_t(width);
    uint8_t* was = kept.data() + sizeof s + size_t(y) * size_t(width);
    auto draw = [&](int from, int to) {
      uint8_t* out = &frame.rgba[(size_t(y) * size_t(width) + size_t(from)) * 4];
      for (int i = from; i < to; ++i, out += 4) std::memcpy(out, &s.shown[now[i]], 4);
      runs.push_back({y, from, to});
    };
    // Without turned colours the line's changed values are all there is to find, in one pass.
    if (!anyRecoloured) {
      DrawChangedValues(now, was, width, draw);
      if (runs.empty() || runs.back().line != y) continue;
      stretches[size_t(y)].clear();
    } else if (std::memcmp(now, was, size_t(width)) == 0) {
      DrawRecolouredStretches(now, width, recoloured, stretches[size_t(y)], draw);
    } else {
      stretches[size_t(y)].clear();
      DrawChangedLine(now, was, width, recoloured, draw);
    }
    if (runs.empty() || runs.back().line != y) continue;
    frame.drawnFrom = std::min(frame.drawnFrom, y);
    frame.drawnTo = y + 1;
  }
  std::memcpy(kept.data(), &s, sizeof s);
  frame.border = s.border;
  return runs.empty() && before.border == s.border ? Redrawn::Nothing : Redrawn::Runs;
}

// What a picture is made from, as the runs of bytes that Frame::source holds one after another:
// the screen's registers and phases, then the memory it shows.
using Source = std::array<std::span<const uint8_t>, 3>;

template <typename Screen>
std::span<const uint8_t> BytesOf(const Screen& screen) {
  static_assert(std::is_trivially_copyable_v<Screen>);
  return {reinterpret_cast<const uint8_t*>(&screen), sizeof screen};
}

bool Holds(const std::vector<uint8_t>& kept, const Source& source) {
  size_t at = 0;
  for (std::span<const uint8_t> run : source) {
    if (kept.size() - at < run.size() || !std::equal(run.begin(), run.end(), kept.begin() + ptrdiff_t(at))) return false;
    at += run.size();
  }
  return at == kept.size();
}

void Keep(std::vector<uint8_t>& kept, const Source& source) {
  kept.clear();
  for (std::span<const uint8_t> run : source) kept.insert(kept.end(), run.begin(), run.end());
}

// When only cells changed since the kept source (a line typed, a prompt's animation step), the
// text rows whose cells differ from it; nothing when more changed (registers, phases, the font,
// the pointer), and the whole screen is drawn.
std::vector<bool> RowsWithNewCells(const TextScreen& s, const Source& source, const std::vector<uint8_t>& kept) {
  const std::span<const uint8_t> header = source[0], memory = source[1], font = source[2];
  if (kept.size() != header.size() + memory.size() + font.size() ||
      !std::equal(header.begin(), header.end(), kept.begin()) ||
      !std::equal(font.begin(), font.end(), kept.end() - ptrdiff_t(font.size())))
    return {};
  const uint8_t* before = kept.data() + header.size();
  std::vector<bool> rows(size_t(TextRows(s)));
  for (int row = 0; row < TextRows(s); ++row)
    for (int column = 0; column < s.columns && !rows[size_t(row)]; ++column) {
      uint32_t address = CellAddress(s, row, column);
      rows[size_t(row)] = before[address] != s.memory[address] || before[address + 1] != s.memory[address + 1];
    }
  return rows;
}

enum class Rendering {
  Draw,    // always, keeping no source (a frame for a screenshot needs none)
  Update,  // only a changed picture, keeping its source
  Check,   // nothing drawn: whether the picture has changed
};

// Draws the picture into `frame` as `rendering` says; whether the picture is new.
bool Render(Frame& frame, Rendering rendering) {
  // Whether there is anything to draw; `before` runs while the frame's source is still the old one.
  auto changed = [&](const Source& source, auto before) {
    if (rendering == Rendering::Draw) {
      frame.source.clear();
      frame.sourceStretches.clear();
      return true;
    }
    if (Holds(frame.source, source)) return false;
    if (rendering == Rendering::Check) return true;
    before();
    Keep(frame.source, source);
    frame.sourceStretches.clear();
    return true;
  };
  if (CurrentMode().picture == Picture::Text) {
    TextScreen s = ReadTextScreen();
    Source source{BytesOf(s), {s.memory, kTextWindowBytes}, {font_plane::Plane(), font_plane::kSize}};
    std::vector<bool> rows;
    auto findRows = [&] {
      if (frame.rgba.size() == size_t(s.columns) * s.cellWidth * s.height * 4)
        rows = RowsWithNewCells(s, source, frame.source);
    };
    if (!changed(source, findRows)) return false;
    if (rendering != Rendering::Check) DrawText(s, frame, rows);
  } else {
    PixelScreen s = ReadPixelScreen();
    if (rendering == Rendering::Update) {
      Redrawn redrawn = DrawChangedPixels(s, frame);
      if (redrawn != Redrawn::Whole) return redrawn == Redrawn::Runs;
    }
    if (!changed({BytesOf(s), {s.pixels, size_t(s.width) * size_t(s.height)}, {}}, [] {})) return false;
    if (rendering != Rendering::Check) DrawPixels(s, frame);
  }
  return true;
}

}  // namespace

void RenderFrame(Frame& frame) { Render(frame, Rendering::Draw); }

bool UpdateFrame(Frame& frame) { return Render(frame, Rendering::Update); }

bool FrameChanged(const Frame& frame) { return Render(const_cast<Frame&>(frame), Rendering::Check); }

// Only a shown cursor and cells that blink turn with the phases (the cursor's half period
// divides the characters').
timing::Micros NextPhaseChange(timing::Micros when) {
  if (CurrentMode().picture != Picture::Text) return kNoPhaseChange;
  TextScreen s = ReadTextScreen();
  bool cursor = crtc::CursorEnabled() && s.cursorFirst <= s.cursorLast;
  if (!cursor && !(s.blinkEnabled && AnyCellBlinks(s))) return kNoPhaseChange;
  int64_t period = cursor ? kCursorHalfPeriod : kBlinkHalfPeriod;
  return scan_position::FrameStart((scan_position::FramesAt(when) / period + 1) * period);
}
bool ReadTextCells(TextCells& text) {
  if (CurrentMode().picture != Picture::Text) return false;
  TextScreen s = ReadTextScreen();
  text.columns = s.columns;
  text.rows = TextRows(s);
  text.cells.resize(size_t(text.columns) * size_t(text.rows));
  for (int row = 0; row < text.rows; ++row)
    for (int column = 0; column < s.columns; ++column) {
      TextCell& out = text.cells[size_t(row * s.columns + column)];
      DrawnCell cell = ReadCell(s, row, column);
      out = {s.memory[CellAddress(s, row, column)], cell.foreground, cell.background};
    }
  int offset = uint16_t(s.cursorLocation - s.start);
  text.cursorRow = s.pitch > 0 ? offset / s.pitch : 0;
  text.cursorColumn = s.pitch > 0 ? offset % s.pitch : 0;
  text.cursorShown = crtc::CursorEnabled() && s.cursorFirst <= s.cursorLast && text.cursorRow < text.rows &&
                     text.cursorColumn < text.columns;
  text.cursorBlock = (s.cursorLast - s.cursorFirst + 1) * 2 >= s.cellHeight;
  return true;
}


}  // namespace vga
