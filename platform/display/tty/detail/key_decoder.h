#pragma once
// The bytes a terminal sends for keys and the mouse, as the PC sees them: keystrokes of a US
// keyboard (scan code and ASCII), pointer moves and button changes in terminal cells. Understands
// the escape sequences of xterm-compatible terminals and of the Linux console, the xterm SGR mouse
// protocol, the reply to the device attributes query, Esc before a character as Alt, and UTF-8 as
// the code page 437 byte.
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios/keyboard.h"

namespace tty {

struct InputEvent {
  // SixelGraphics: the terminal's device attributes list sixels.
  enum Kind { Key, PointerMove, Button, Redraw, SixelGraphics, Wheel } kind = Key;
  bios::Key key{};           // Key
  int column = 0, row = 0;   // PointerMove, Button: the terminal cell, 0-based
  int button = 0;            // Button: 0 left, 1 right
  bool down = false;         // Button
  int notches = 0;           // Wheel: 1 turned away from the user, -1 towards
  bool operator==(const InputEvent&) const = default;
};

class KeyDecoder {
 public:
  // Decodes every complete key in `bytes` (after what was left waiting); an unfinished sequence
  // or character waits for the next bytes.
  void Feed(std::string_view bytes, std::vector<InputEvent>& out);
  // No more bytes came in time: a lone Esc is the Esc key, Esc with "[" or "O" is Alt with that
  // character, and anything else unfinished is dropped.
  void Flush(std::vector<InputEvent>& out);
  bool Waiting() const { return !pending_.empty(); }

 private:
  std::string pending_;
};

}  // namespace tty
