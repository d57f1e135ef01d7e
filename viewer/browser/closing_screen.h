#pragma once
// Esc in the menu: the closing screen rises onto the display and the program ends.
[[noreturn]] void ShowClosingScreen();
