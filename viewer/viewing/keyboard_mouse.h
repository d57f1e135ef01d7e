#pragma once
// Keys as the viewer compares them: "" for none, one character, or NUL and the scan code.
// The mouse counts as a second keyboard.
#include <cstdint>
#include <string>

extern int16_t mouseButtons;  // buttons the driver reported at start-up; 0 = no mouse

// Extended key values.
inline const std::string kKeyUp{'\0', char(72)}, kKeyDown{'\0', char(80)}, kKeyLeft{'\0', char(75)},
    kKeyRight{'\0', char(77)}, kKeyHome{'\0', char(71)}, kKeyEnd{'\0', char(79)}, kKeyPgUp{'\0', char(73)},
    kKeyPgDn{'\0', char(81)}, kKeyIns{'\0', char(82)}, kKeyDel{'\0', char(83)};
std::string FunctionKey(int n);  // F1..F8

int16_t MouseInit();
void MouseShow();
void MouseHide();
void MouseButtons(int16_t& left, int16_t& right);
void MousePosition(int16_t& x, int16_t& y);
void MouseMoveTo(int16_t x, int16_t y);

// The keyboard alone, polled until a key comes.
std::string WaitForKey();
// The keyboard poll, with any mouse button reading as a blank.
std::string ReadKeyOrClick();
// The file menu's translation of clicks into keys. A click on a list row sets newListRow (1..5),
// otherwise it is 0; a left click that gives no key (off the bar and the rows around the list)
// asks for a list redraw.
std::string MenuMouseKey(int16_t& newListRow, bool& redrawList);
