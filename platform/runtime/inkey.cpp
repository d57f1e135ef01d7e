/*
 * Takes at most one key per call, peeking first because bios::ReadKey waits for one.
 */
#include "platform/runtime/inkey.h"

#include "platform/bios/keyboard.h"

namespace runtime {

std::string Inkey() {
  if (!bios::PeekKey()) return "";
  bios::Key key = bios::ReadKey();
  if (key.ascii == 0) return std::string{'\0', char(key.scan)};
  return std::string(1, char(key.ascii));
}

}  // namespace runtime
