// INT 10h 06h/07h: scrolling a window of the active page up or down, in text and graphics modes.
#include <algorithm>
#include <cstring>

#include "platform/bios/video.h"
#include "platform/bios/video_screen.h"
#include "platform/vga/frame_buffer.h"
#include "platform/vga/modes.h"
#include "platform/vga/vga.h"

namespace bios {
namespace {

struct Window {
  int top, left, bottom, right;
};

// `count` rows from row `from` on to row `to` on; the two ranges may overlap.
template <typename Rows>
void MoveRowByRow(const Rows& rows, int to, int from, int count, const Window& w) {
  if (to < from) {
    for (int i = 0; i < count; ++i) rows.Copy(to + i, from + i, w);
  } else {
    for (int i = count - 1; i >= 0; --i) rows.Copy(to + i, from + i, w);
  }
}

// Text rows of the active page: two bytes a cell.
struct TextRows {
  int columns = screen::Columns();
  uint32_t available = 0;
  uint8_t* cells = screen::PageCells(screen::ActivePage(), available);

  // The cells of a row's window span, or nullptr when the span leaves the card's text memory.
  uint8_t* Span(int row, const Window& w) const {
    uint32_t first = uint32_t(row * columns + w.left);
    return first + uint32_t(w.right - w.left) < available ? cells + first * 2 : nullptr;
  }
  void Copy(int to, int from, const Window& w) const {
    uint8_t *dst = Span(to, w), *src = Span(from, w);
    if (dst && src) std::memmove(dst, src, size_t(w.right - w.left + 1) * 2);
  }
  // A window of whole rows is one run of cells: a line feed at the bottom moves it in one go.
  void Move(int to, int from, int count, const Window& w) const {
    if (count <= 0) return;
    bool wholeRows = w.left == 0 && w.right == columns - 1;
    if (wholeRows && Span(to + count - 1, w) && Span(from + count - 1, w)) {
      std::memmove(Span(to, w), Span(from, w), size_t(count) * size_t(columns) * 2);
    } else {
      MoveRowByRow(*this, to, from, count, w);
    }
  }
  void Fill(int row, const Window& w, uint8_t attribute) const {
    uint8_t* cell = Span(row, w);
    if (!cell) return;
    for (int col = w.left; col <= w.right; ++col, cell += 2) {
      cell[0] = ' ';
      cell[1] = attribute;
    }
  }
};

// Character rows of a graphics mode: 8 pixels wide, the data area's character height tall.
struct PixelRows {
  int height = screen::CharHeight();
  int width = vga::Width();
  uint8_t* pixels = vga::frame_buffer::Pixels();

  uint8_t* Line(int row, int line, int col) const {
    return pixels + size_t(row * height + line) * size_t(width) + size_t(col) * 8;
  }
  void Copy(int to, int from, const Window& w) const {
    for (int line = 0; line < height; ++line)
      std::memmove(Line(to, line, w.left), Line(from, line, w.left), size_t(w.right - w.left + 1) * 8);
  }
  void Move(int to, int from, int count, const Window& w) const { MoveRowByRow(*this, to, from, count, w); }
  void Fill(int row, const Window& w, uint8_t colour) const {
    if (vga::CurrentMode().picture == vga::Picture::SixteenColours) colour &= 0x0F;
    for (int line = 0; line < height; ++line) std::memset(Line(row, line, w.left), colour, size_t(w.right - w.left + 1) * 8);
  }
};

// A count of 0, or one that reaches past the window, clears the window.
template <typename Rows>
void Scroll(const Rows& rows, bool up, int lines, Window w, uint8_t fill) {
  int height = w.bottom - w.top + 1;
  if (lines == 0 || lines > height) lines = height;
  int kept = height - lines;
  if (up) {
    rows.Move(w.top, w.top + lines, kept, w);
    for (int row = w.bottom - lines + 1; row <= w.bottom; ++row) rows.Fill(row, w, fill);
  } else {
    rows.Move(w.top + lines, w.top, kept, w);
    for (int row = w.top; row < w.top + lines; ++row) rows.Fill(row, w, fill);
  }
}

void ScrollWindow(bool up, uint8_t lines, uint8_t fill, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
  int columns = screen::Columns(), rowCount = screen::Rows();
  if (screen::Graphics()) {
    columns = std::min(columns, vga::Width() / 8);
    rowCount = std::min(rowCount, vga::Height() / std::max(screen::CharHeight(), 1));
  }
  Window w{top, left, std::min<int>(bottom, rowCount - 1), std::min<int>(right, columns - 1)};
  if (w.top > w.bottom || w.left > w.right) return;
  if (screen::Graphics()) {
    Scroll(PixelRows{}, up, lines, w, fill);
  } else {
    Scroll(TextRows{}, up, lines, w, fill);
  }
}

}  // namespace

void ScrollUp(uint8_t lines, uint8_t fillAttr, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
  ScrollWindow(true, lines, fillAttr, top, left, bottom, right);
}

void ScrollDown(uint8_t lines, uint8_t fillAttr, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
  ScrollWindow(false, lines, fillAttr, top, left, bottom, right);
}

}  // namespace bios
