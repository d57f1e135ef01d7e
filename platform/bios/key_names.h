#pragma once
// Keystrokes by name, as a US keyboard produces them: "Enter", "Esc", "Up", "F1", "PgDn",
// "a", "A", "+", with the prefixes "Shift+", "Ctrl+" and "Alt+".
#include <optional>
#include <string_view>

#include "platform/bios/keyboard.h"

namespace bios {

std::optional<Key> KeyByName(std::string_view name);

struct Modifiers {
  bool shift = false, ctrl = false, alt = false, capsLock = false, numLock = false;
};
// The keystroke the US keyboard sends for the key with this (set 1) scan code; nullopt for keys
// that send none (the shift keys themselves).
std::optional<Key> KeystrokeFor(uint8_t scanCode, Modifiers modifiers);

}  // namespace bios
