#pragma once
// The console layer: text written straight into text video memory in the current attribute at
// the BIOS cursor, and the keyboard and a millisecond wait.
#include <cstdint>
#include <string_view>

namespace console {

extern uint8_t textAttr;

void Start();                    // attribute 7; the cursor stays where DOS left it
void ClearScreen();              // blanks in textAttr, cursor to the top left
void GotoXy(int col, int row);   // 1-based
// CR and LF move the cursor (LF scrolls at the bottom row), BEL sounds; others are drawn.
void Write(std::string_view text);
bool KeyPressed();               // tested, not read
char ReadKey();                  // an extended key reads as 0, then its scan code
void Delay(int ms);

}  // namespace console
