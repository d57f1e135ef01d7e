#pragma once
// The VGA card seen from outside its ports: the picture it sends to the monitor, and the
// graphics frame buffer that the BIOS, the viewer's line drawing and the SVGA kit draw into.
// Its registers are reached through io::In / io::Out at the ports of ports.h.
#include <cstdint>
#include <vector>

#include "platform/time/clock.h"

namespace vga {

// One picture as the monitor shows it: 720x400 in text modes, the mode's own size in graphics.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // 4 bytes a pixel: red, green, blue, alpha (always 255)
  // The overscan colour around the picture (attribute controller register 11h), RGBA bytes in memory order.
  uint32_t border = 0;
  // Everything the picture was made from (registers, colours, blink and cursor phase, mouse
  // pointer, the text memory and font plane or the frame buffer), kept by UpdateFrame.
  std::vector<uint8_t> source{};
  // Of a graphics picture's kept pixels, where each stretch of one value begins, line by line (a
  // line's list empty: not worked out since the line last changed): a palette change finds its
  // pixels stretch by stretch.
  std::vector<std::vector<uint16_t>> sourceStretches{};
  // The lines [drawnFrom, drawnTo) that the last render drew (all, for a frame made otherwise);
  // the rest stayed as they were.
  int drawnFrom = 0, drawnTo = INT32_MAX;
  // Of those lines, only these runs of pixels, when it holds any: a graphics picture of which a
  // few pixels changed (lines drawn, palette entries turned) is drawn again only there.
  struct Run {
    int line, from, to;  // the pixels [from, to) of the line
  };
  std::vector<Run> drawnRuns{};
};

// Renders the current state at the current machine time (blink and cursor phase follow the clock).
void RenderFrame(Frame& frame);
// The first machine time after `when` at which the picture can change by itself (a blink or
// cursor phase turning), or kNoPhaseChange; nothing else changes it but the program and the mouse.
constexpr timing::Micros kNoPhaseChange = INT64_MAX;
timing::Micros NextPhaseChange(timing::Micros when);
// RenderFrame, unless the frame shows the current state already: whether it rendered. A display
// that shows 70 frames a second of an idle screen renders only when something visible changes.
bool UpdateFrame(Frame& frame);
// Whether UpdateFrame would render: the state differs from what the frame shows. Draws nothing.
bool FrameChanged(const Frame& frame);

// A text screen as character cells, for a display that draws characters instead of pixels.
struct TextCell {
  uint8_t character;
  uint32_t foreground, background;  // as shown now (blink phase, mouse pointer), in Frame's byte order
  bool operator==(const TextCell&) const = default;
};
struct TextCells {
  int columns = 0, rows = 0;
  std::vector<TextCell> cells;  // row after row
  // The hardware cursor's cell, whether it is switched on, and whether its shape covers at least
  // half the cell (a block rather than an underline). Its blink phase is left out.
  int cursorColumn = 0, cursorRow = 0;
  bool cursorShown = false, cursorBlock = false;
};
// The current text screen; false (and nothing read) in graphics modes.
bool ReadTextCells(TextCells& text);

// Graphics modes. In text modes Width/Height are 0 and the drawing calls do nothing.
bool InGraphicsMode();
int Width();
int Height();
// 256-colour SuperVGA mode with a linear frame buffer (640x400, 640x480, 800x600, 1024x768).
// Used by the BIOS mode set and the SVGA kit; returns false for a size the card lacks.
bool SetLinearMode(int width, int height);

// Pixel colours are palette indices (0..15 in mode 12h, 0..255 otherwise). Off-screen pixels are ignored.
void PutPixel(int x, int y, uint8_t colour);
// Every pixel of the straight line from (x1, y1) to (x2, y2), both ends included, clipped to the screen.
void DrawLine(int x1, int y1, int x2, int y2, uint8_t colour);
// The same pixels, only those inside the inclusive rectangle (and the screen).
struct ClipRect {
  int left, top, right, bottom;
};
void DrawLine(int x1, int y1, int x2, int y2, uint8_t colour, const ClipRect& clip);
void FillScreen(uint8_t colour);

// What card it is, from the machine's configuration.
struct Card {
  bool monochrome = false;  // a monochrome adapter in mode 7 instead of the VGA
  int svgaChipset = 16;     // SuperVGA family; 0: none, so no linear modes
  int videoMemoryKb = 2048;
};

// The card's reset state (pc::Reset); claims the card's ports.
void Reset(const Card& card);
const Card& CurrentCard();

// The text cell that the mouse pointer shows over (0-based), as the mouse driver hands it over;
// a negative column: no pointer.
struct PointerCell {
  int column = -1, row = -1;
};
void SetPointerCell(PointerCell cell);
PointerCell ShownPointerCell();

}  // namespace vga
