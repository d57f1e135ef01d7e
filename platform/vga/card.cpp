// The card as a whole: power-on state and the ports it answers. The monochrome adapter has only
// its CRTC and status register; everything else belongs to the VGA.
#include "platform/machine/memory.h"
#include "platform/vga/attribute_controller.h"
#include "platform/vga/crtc.h"
#include "platform/vga/dac.h"
#include "platform/vga/font_plane.h"
#include "platform/vga/frame_buffer.h"
#include "platform/vga/graphics_controller.h"
#include "platform/vga/input_status.h"
#include "platform/vga/memory_window.h"
#include "platform/vga/modes.h"
#include "platform/vga/ports.h"
#include "platform/vga/sequencer.h"
#include "platform/vga/vga.h"

namespace vga {
namespace {

Card card;
PointerCell pointer;

const mem::WindowRoute kFontPlaneRoute{FontPlaneMapped, ReadFontPlane, WriteFontPlane};

}  // namespace

void Reset(const Card& config) {
  card = config;
  pointer = {};
  mem::RouteWindow(&kFontPlaneRoute);
  bool monochrome = card.monochrome;
  sequencer::Reset();
  graphics_controller::Reset();
  attribute_controller::Reset();
  crtc::Reset();
  dac::Reset();
  input_status::Reset();
  font_plane::Reset();
  frame_buffer::Reset();
  ResetMode();
  crtc::ClaimPorts(monochrome ? ports::kMonochromeCrtcIndex : ports::kCrtcIndex);
  input_status::ClaimPorts(monochrome ? ports::kMonochromeInputStatus : ports::kInputStatus);
  if (monochrome) return;
  sequencer::ClaimPorts();
  graphics_controller::ClaimPorts();
  attribute_controller::ClaimPorts();
  dac::ClaimPorts();
}

const Card& CurrentCard() { return card; }

void SetPointerCell(PointerCell cell) { pointer = cell; }
PointerCell ShownPointerCell() { return pointer; }

}  // namespace vga
