#include "platform/runtime/standard_output.h"

#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"

namespace runtime {
namespace {

// DOS's console device writes with the teletype in colour 7.
constexpr uint8_t kConsoleColour = 7;

void PutConsole(char c) { bios::WriteTeletype(uint8_t(c), kConsoleColour); }

}  // namespace

void WriteStandardOutput(std::string_view text) {
  for (char c : text) {
    if (c == '\n') PutConsole('\r');
    PutConsole(c);
  }
}

void WaitAndTakeKey() { bios::ReadKey(); }

void WaitForKeyLeftPending() {
  while (!bios::PeekKey()) {
  }
}

}  // namespace runtime
