/*
 * Plays the user at a headless machine. Run starts gifloader with the watch as its display; Pump
 * follows the clock for palette changes and timed events, while InputStarved records a Moment and
 * supplies the next key. Timed snapshots and waits both go through Now, which reads the live
 * machine. TextPalette and StartFont reset that machine, so after calling them a run's results can
 * be taken from the watch alone.
 */
#include "tests/gifloader/gifloader_run.h"

#include <cstdio>

#include "gifloader/gifloader.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"
#include "platform/machine/cpu.h"
#include "platform/pc/host_keys.h"
#include "platform/run/run.h"
#include "platform/vga/font_plane.h"
#include "platform/vga/scan_position.h"
#include "platform/vga/vga.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "tests/support/video_calls.h"

namespace gifloader_run {
namespace {

constexpr bios::Key kSpace{0x39, ' '};
constexpr int kFontBytes = 8192;

std::vector<uint8_t> PlaneFont() { return {vga::font_plane::Plane(), vga::font_plane::Plane() + kFontBytes}; }

// In graphics the BIOS reads its glyphs back from the pixels, cell by cell.
std::vector<std::string> GraphicsRows() {
  // ReadCell works at the cursor, so the loop has to move it; the position is saved here and put
  // back at the end, so that looking does not shift the program's next output.
  bios::CursorInfo cursor = bios::GetCursor(0);
  std::vector<std::string> rows;
  for (uint8_t row = 0; row < 4; ++row) {
    std::string text;
    for (uint8_t col = 0; col < 80; ++col) {
      bios::SetCursorPosition(0, row, col);
      uint8_t c = bios::ReadCell(0).character;
      text += c ? char(c) : ' ';
    }
    rows.push_back(text);
  }
  bios::SetCursorPosition(0, cursor.row, cursor.col);
  return rows;
}

std::vector<std::string> TextRows() {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) rows.push_back(screen::Row(row));
  return rows;
}

std::vector<uint8_t> Corner() {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) pixels.push_back(testing_support::GetPixel(x, y));
  return pixels;
}

std::vector<std::string> TextAttributes() {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) {
    std::string hex;
    for (int col = 1; col <= 80; ++col) {
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02X", screen::Attr(row, col));
      hex += digits;
    }
    rows.push_back(hex);
  }
  return rows;
}

Moment Now() {
  if (vga::InGraphicsMode()) return {timing::Now(), true, GraphicsRows(), {}, dac_port::Read(), PlaneFont(), Corner()};
  return {timing::Now(), false, TextRows(), TextAttributes(), dac_port::Read(), PlaneFont(), {}};
}

// Fires once: a time that has come is cleared, so later pumps find it empty and get false.
bool Due(std::optional<timing::Micros>& when) {
  if (!when || timing::Now() < *when) return false;
  when.reset();
  return true;
}

}  // namespace

void SplashWatch::PressAt(timing::Micros when) { pressAt_ = when; }
void SplashWatch::SnapAt(timing::Micros when) { snapAt_ = when; }

// The DAC is read as each retrace ends (the fades write during retraces) and otherwise once a
// millisecond: reading it at every pump would slow the run down a hundredfold.
void SplashWatch::Pump() {
  timing::Micros now = timing::Now();
  bool inRetrace = vga::scan_position::StatusAt(now) & vga::scan_position::kVerticalRetrace;
  // lastDacRead_ starts a full second before time zero, so the first pump reads at once and the
  // empty list takes the starting palette.
  if ((wasInRetrace_ && !inRetrace) || now - lastDacRead_ >= 1000) {
    lastDacRead_ = now;
    dac_port::Palette dac = dac_port::Read();
    if (dacChanges.empty() || dacChanges.back().dac != dac) dacChanges.push_back({now, dac});
  }
  wasInRetrace_ = inRetrace;
  // The snapshot comes before the key: when both fall due in one pump, it shows the screen before
  // the press.
  if (Due(snapAt_)) snapped = Now();
  if (Due(pressAt_)) {
    pressedWithInterruptsOff = !cpu::InterruptsEnabled();
    host::PressKey(kSpace);
  }
}

// Gives the earlier of two pending times, the one that is left, or an empty optional when neither
// is pending.
std::optional<timing::Micros> SplashWatch::NextEventTime() const {
  if (pressAt_ && snapAt_) return std::min(*pressAt_, *snapAt_);
  return pressAt_ ? pressAt_ : snapAt_;
}

void SplashWatch::InputStarved() {
  moments.push_back(Now());
  // With 3 keys the waits find 3, 2 and 1 and get a Space; the fourth finds 0 and ends the run,
  // its moment already stored.
  if (keysLeft_-- <= 0) pc::End(0);
  bios::PushKey(kSpace);
}

pc::Config ConfigFor(const std::string& hostDir) {
  pc::Config config = testing_support::VirtualConfig();
  config.hostStartDir = hostDir;
  return config;
}

int Run(SplashWatch& watch, const pc::Config& config) { return run::RunOn(watch, config, GifLoader); }

dac_port::Palette TextPalette() {
  pc::Reset(testing_support::VirtualConfig());
  return dac_port::Read();
}

std::vector<uint8_t> StartFont() {
  pc::Reset(testing_support::VirtualConfig());
  return PlaneFont();
}

int FindDac(const std::vector<DacChange>& changes, const dac_port::Palette& palette, size_t from) {
  for (size_t i = from; i < changes.size(); ++i)
    if (changes[i].dac == palette) return int(i);
  return -1;
}

}  // namespace gifloader_run
