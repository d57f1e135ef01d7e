#pragma once
// Keys as the viewer compares them: "" for none, one character, or NUL and the scan code.
// The mouse counts as a second keyboard.
#include <cstdint>
#include <string>

#include "platform/bios/scan_codes.h"

extern int16_t mouseButtons;  // buttons the driver reported at start-up; 0 = no mouse

// Extended key values.
inline const std::string kKeyUp{'\0', char(bios::scan::kUp)}, kKeyDown{'\0', char(bios::scan::kDown)},
    kKeyLeft{'\0', char(bios::scan::kLeft)}, kKeyRight{'\0', char(bios::scan::kRight)},
    kKeyHome{'\0', char(bios::scan::kHome)}, kKeyEnd{'\0', char(bios::scan::kEnd)},
    kKeyPgUp{'\0', char(bios::scan::kPgUp)}, kKeyPgDn{'\0', char(bios::scan::kPgDn)},
    kKeyIns{'\0', char(bios::scan::kIns)}, kKeyDel{'\0', char(bios::scan::kDel)};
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
