#pragma once
// Running the whole of gifloader on the headless machine, a key at each of its keyboard waits,
// and keeping what it showed: the screen, DAC and font at each wait, and every DAC change.
#include <functional>
#include <string>
#include <vector>

#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "tests/gifloader/dac_port.h"

namespace gifloader_run {

// The program at one of its keyboard waits.
struct Moment {
  timing::Micros at;
  bool graphics;
  std::vector<std::string> rows;  // the screen's text rows (in graphics the BIOS glyphs read back)
  std::vector<std::string> attributes;  // in text mode: each cell's attribute as two hex digits
  dac_port::Palette dac;
  std::vector<uint8_t> font;      // the first 8192 bytes of the font plane
  std::vector<uint8_t> corner;    // in graphics: the top-left 3x3 pixels, row by row
};

struct DacChange {
  timing::Micros at;
  dac_port::Palette dac;
};

class SplashWatch final : public host::Display {
 public:
  // Presses Space at every wait until `keys` are used up; the next wait then ends the run.
  explicit SplashWatch(int keys = 3) : keysLeft_(keys) {}
  // Presses a key at that machine time, as a window's keyboard would.
  void PressAt(timing::Micros when);
  // Keeps the screen as it stands at that machine time in `snapped`.
  void SnapAt(timing::Micros when);

  void Present(const vga::Frame&) override {}
  void Pump() override;
  bool HasPointer() const override { return false; }
  std::optional<timing::Micros> NextEventTime() const override;
  void InputStarved() override;

  std::vector<Moment> moments;
  std::optional<Moment> snapped;
  std::vector<DacChange> dacChanges;
  bool pressedWithInterruptsOff = false;

 private:
  int keysLeft_;
  std::optional<timing::Micros> pressAt_, snapAt_;
  timing::Micros lastDacRead_ = -1'000'000;
  bool wasInRetrace_ = false;
};

// The machine for a run: virtual time, no mouse, started in `hostDir`.
pc::Config ConfigFor(const std::string& hostDir);
// Runs gifloader; its exit status.
int Run(SplashWatch& watch, const pc::Config& config);

// The DAC of a machine just started (the text palette gifloader saves).
dac_port::Palette TextPalette();
// The ROM font as the font plane holds it at start.
std::vector<uint8_t> StartFont();
// Index of the first DAC change at or after `from` that shows the palette; -1 when none does.
int FindDac(const std::vector<DacChange>& changes, const dac_port::Palette& palette, size_t from = 0);

}  // namespace gifloader_run
