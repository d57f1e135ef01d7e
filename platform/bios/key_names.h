#pragma once
// Keystrokes by name, as a US keyboard produces them: "Enter", "Esc", "Up", "F1", "PgDn",
// "a", "A", "+", with the prefixes "Shift+", "Ctrl+" and "Alt+".
#include <optional>
#include <string_view>

#include "platform/bios/keyboard.h"

namespace bios {

std::optional<Key> KeyByName(std::string_view name);

}  // namespace bios
