// A small program for the terminal tests: mode 13h in four coloured quarters (blue, green, red,
// white). A left click ends it and writes where the mouse driver saw the pointer to PROBE_OUT;
// Esc ends it too, and any other key turns the blue quarter grey (a palette change alone).
#include <cstdlib>
#include <fstream>

#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "platform/bios/video.h"
#include "platform/run/run.h"
#include "platform/vga/vga.h"
#include "tests/support/video_calls.h"

int main() {
  return run::Main("brisen-picture-probe", [] {
    bios::SetVideoMode(0x13);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) vga::PutPixel(x, y, y < 100 ? (x < 160 ? 1 : 2) : (x < 160 ? 4 : 15));
    mouse::Reset();
    for (;;) {
      mouse::Status status = mouse::GetStatus();
      if (status.buttons & 1) {
        const char* out = std::getenv("PROBE_OUT");
        if (out) std::ofstream(out) << status.x << "," << status.y << "\n";
        return;
      }
      if (!bios::PeekKey()) continue;
      if (bios::ReadKey().ascii == 0x1B) return;
      const uint8_t grey[3] = {40, 40, 40};
      testing_support::SetDacBlock(1, 1, grey);
    }
  });
}
