// Modes, viewport, fill, border and lines.
#include "platform/bios/video.h"
#include "platform/machine/io.h"
#include "platform/svga/svga.h"
#include "platform/svga/viewport.h"
#include "platform/vga/attribute_controller.h"
#include "platform/vga/ports.h"
#include "platform/vga/vga.h"

int16_t svgaMaxX = 0;
int16_t svgaMaxY = 0;

namespace {

constexpr uint8_t kMode13h = 0x13;
constexpr uint8_t kTextMode = 0x03;
constexpr uint8_t kPaletteAddressSource = 0x20;  // keeps the screen on while the index is written

// Set by each successful mode change and by SvgaSetViewport; both corners are inclusive.
vga::ClipRect viewport{0, 0, 0, 0};

void SetLimits(int16_t maxX, int16_t maxY) {
  svgaMaxX = maxX;
  svgaMaxY = maxY;
  viewport = {0, 0, maxX, maxY};
}

// A failed mode set leaves the limits and viewport as they were; after 320x200 they become 319 and
// 199.
int16_t Entered(bool set) {
  if (!set) return 0;
  SetLimits(int16_t(vga::Width() - 1), int16_t(vga::Height() - 1));
  return 1;
}

// The VESA numbers of the linear modes; our card needs no chipset-specific mode set.
int16_t EnterVesaMode(uint16_t number) { return Entered(bios::SetVesaMode(number)); }

}  // namespace

namespace svga {

// Returns a reference to the shared rectangle, so a caller holding it sees later viewport changes.
const vga::ClipRect& Viewport() { return viewport; }

}  // namespace svga

int16_t SvgaGetBiosMode() { return bios::GetVideoMode(); }

void SvgaSetBiosMode(int16_t mode) { bios::SetVideoMode(uint8_t(mode)); }

int16_t SvgaMode320x200() {
  bios::SetVideoMode(kMode13h);
  // Success is judged by reading the mode number back and checking the width.
  return Entered(bios::GetVideoMode() == kMode13h && vga::Width() == 320);
}

int16_t SvgaMode640x400() { return EnterVesaMode(0x100); }
int16_t SvgaMode640x480() { return EnterVesaMode(0x101); }
int16_t SvgaMode800x600() { return EnterVesaMode(0x103); }
int16_t SvgaMode1024x768() { return EnterVesaMode(0x105); }

int16_t SvgaTextMode() {
  bios::SetVideoMode(kTextMode);
  // With inclusive corners the viewport is now the single pixel (0, 0), not empty.
  SetLimits(0, 0);
  return 1;
}

// Corners are stored as given, neither ordered nor limited to the screen; picture drawing
// therefore also clips to the screen's own size.
void SvgaSetViewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { viewport = {x1, y1, x2, y2}; }

void SvgaFillScreen(int16_t colour) { vga::FillScreen(uint8_t(colour)); }

void SvgaSetBorder(int16_t colour) {
  io::In(vga::ports::kInputStatus);  // the attribute controller's flip-flop back to the index
  // Index and value go through the same port in turn, so the colour must be the very next write.
  io::Out(vga::ports::kAttributeController, vga::attribute_controller::kOverscan | kPaletteAddressSource);
  io::Out(vga::ports::kAttributeController, uint8_t(colour));
}

void SvgaDrawLine(int16_t mode, int16_t colour, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (mode != 1) return;
  vga::DrawLine(x1, y1, x2, y2, uint8_t(colour), viewport);
}
