// The kit's device menu: written through the BIOS at the cursor, as the kit's own text.
#include <cctype>
#include <string>

#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"
#include "platform/mod/mod.h"
#include "platform/mod/output_devices.h"

namespace {

constexpr uint8_t kMenuColour = 7;

void Write(const std::string& text) {
  for (char c : text) bios::WriteTeletype(uint8_t(c), kMenuColour);
}

}  // namespace

// Returns the chosen entry's device number, which need not equal its place in the menu. With no
// devices it returns at once, so the last letter is worked out from at least one entry.
uint8_t ModChooseDevice() {
  const auto& devices = mod_kit::InitialisedDevices();
  if (devices.empty()) return kModNoSound;
  Write("MiniMod v0.03 - sound output:\r\n");
  for (size_t i = 0; i < devices.size(); ++i) Write(std::string("  ") + char('A' + i) + "  " + devices[i].name + "\r\n");
  const char last = char('A' + devices.size() - 1);
  Write(std::string("Your choice (A-") + last + "): ");
  for (;;) {
    bios::Key key = bios::ReadKey();
    // Lower case counts too: with three devices the last letter is C, so b becomes B and picks
    // index 1. Other keys are dropped without an echo.
    char letter = char(std::toupper(key.ascii));
    if (letter < 'A' || letter > last) continue;
    Write(std::string(1, letter) + "\r\n");
    return devices[size_t(letter - 'A')].number;
  }
}
