// A small program for the window tests: a text screen drawn straight into video memory that
// logs every key and shows the mouse driver's report. Esc ends it. With PROBE_ANIMATE set it
// also shows the machine time, so that every frame differs (for measuring the frame rate). With
// PROBE_PALETTE set it shows a 320x200 picture whose colours turn for a while and then stay.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "platform/bios/video.h"
#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/pc/pc.h"
#include "platform/run/run.h"
#include "platform/time/clock.h"
#include "platform/vga/ports.h"

namespace {

void Put(int row, int col, const std::string& text, uint8_t attr) {
  uint8_t* screen = mem::Ram(0xB8000);
  for (size_t i = 0; i < text.size() && col + int(i) < 80; ++i) {
    screen[(row * 80 + col + i) * 2] = uint8_t(text[i]);
    screen[(row * 80 + col + i) * 2 + 1] = attr;
  }
}

void DrawScreen() {
  Put(0, 0, std::string(80, ' '), 0x1F);
  Put(0, 2, "BrisenView window probe", 0x1E);
  for (int c = 0; c < 16; ++c) {
    Put(2, 2 + c * 4, "\xDB\xDB\xB2\xB1", uint8_t(c));
    Put(3, 2 + c * 4, " \x01\x02 ", uint8_t(c << 4 | (15 - c)) & 0x7F);
  }
  Put(5, 2, "\xC9\xCD\xCD\xCD\xBB \xC0\xC4\xD9 \xDF\xDC", 0x0B);
  Put(7, 2, "keys:", 0x07);
}

std::string Hex(unsigned value, int digits) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%0*X", digits, value);
  return buf;
}

// Bands of values, wide and narrow, over the 256-colour mode; then some of its colours turned
// again and again, the picture's pixels left alone, until Esc.
void TurnColours() {
  bios::SetVideoMode(0x13);
  uint8_t* pixels = mem::Ram(0xA0000);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) pixels[y * 320 + x] = uint8_t(x < 160 ? x / 10 + y / 25 * 16 : (x * 3 + y) % 64);
  for (int step = 0; step < 60; ++step) {
    for (int entry = 1 + step % 3; entry < 64; entry += 3) {  // not 0, the border
      io::Out(vga::ports::kDacWriteIndex, uint8_t(entry));
      io::Out(vga::ports::kDacData, uint8_t((entry + step) % 64));
      io::Out(vga::ports::kDacData, uint8_t(step));
      io::Out(vga::ports::kDacData, uint8_t(63 - entry));
    }
    timing::SleepMs(20);
  }
  while (bios::ReadKey().ascii != 0x1B) {
  }
}

}  // namespace

int main() {
  return run::Main("brisen-window-probe", [] {
    pc::AtShutdown([] { std::puts("probe: shut down"); });
    if (std::getenv("PROBE_PALETTE")) return TurnColours();
    bios::SetCursorShape(0x20, 0);  // no cursor: its blink phase differs from run to run
    DrawScreen();
    mouse::Reset();
    mouse::Show();
    bool animate = std::getenv("PROBE_ANIMATE") != nullptr;
    int keys = 0, presses = 0;
    uint16_t buttons = 0;
    for (;;) {
      mouse::Status status = mouse::GetStatus();
      if ((status.buttons & 1) && !(buttons & 1)) ++presses;
      buttons = status.buttons;
      Put(22, 2, "mouse " + std::to_string(status.x) + "," + std::to_string(status.y) + " buttons " +
                     std::to_string(status.buttons) + " left presses " + std::to_string(presses) + "   ",
          0x0A);
      if (animate) Put(0, 60, std::to_string(timing::Now() / 1000) + " ms", 0x1F);
      if (!bios::PeekKey()) continue;
      bios::Key key = bios::ReadKey();
      if (key.ascii == 0x1B) return;
      Put(8 + keys / 13, 2 + keys % 13 * 6, Hex(key.scan, 2) + ":" + Hex(key.ascii, 2), 0x0F);
      if (key.ascii >= 0x20) Put(20, 2 + keys, std::string(1, char(key.ascii)), 0x0E);
      keys = (keys + 1) % 78;
    }
  });
}
