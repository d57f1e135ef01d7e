/*
 * Reads the keyboard and the mouse and gives both to the callers as key strings. MouseInit's
 * result is kept in mouseButtons by StartUp; while that is 0, the polls that combine both devices
 * leave the mouse alone. The menu has its own translation, which depends on the screen row and
 * column clicked.
 */
#include "viewer/viewing/keyboard_mouse.h"

#include "platform/bios/mouse.h"
#include "platform/bios/scan_codes.h"
#include "platform/dos/dos.h"
#include "platform/runtime/inkey.h"
#include "platform/time/clock.h"

int16_t mouseButtons = 0;

std::string FunctionKey(int n) { return std::string{'\0', char(bios::scan::kF1 + n - 1)}; }

int16_t MouseInit() {
  // The upper 16 bits are the vector's segment; zero is taken as no driver, and the reset is not
  // tried.
  if ((dos::GetInterruptVector(0x33) >> 16) == 0) return 0;
  mouse::ResetResult reset = mouse::Reset();
  if (reset.ax == 0) return 0;
  return int16_t(reset.buttons);
}

void MouseShow() { mouse::Show(); }
void MouseHide() { mouse::Hide(); }

void MouseButtons(int16_t& left, int16_t& right) {
  mouse::Status status = mouse::GetStatus();
  left = (status.buttons & 1) ? -1 : 0;
  right = (status.buttons & 2) ? -1 : 0;
}

void MousePosition(int16_t& x, int16_t& y) {
  mouse::Status status = mouse::GetStatus();
  x = int16_t(status.x);
  y = int16_t(status.y);
}

void MouseMoveTo(int16_t x, int16_t y) { mouse::SetPosition(uint16_t(x), uint16_t(y)); }

std::string WaitForKey() {
  for (;;) {
    std::string key = runtime::Inkey();
    if (!key.empty()) return key;
  }
}

std::string ReadKeyOrClick() {
  std::string key = runtime::Inkey();
  if (mouseButtons != 0) {
    int16_t left, right;
    MouseButtons(left, right);
    // A pressed button replaces a key read in the same poll, and a held one gives a blank on each
    // poll.
    if (left || right) key.assign(1, ' ');
  }
  return key;
}

namespace {

void WaitForButtonsUp() {
  for (;;) {
    int16_t left, right;
    MouseButtons(left, right);
    if (!left && !right) return;
    timing::IdlePoll();
  }
}

// The function-key bar: button k answers in 0-based columns 5..8 + 10k, one column right of its
// icon (screen columns 5..8 + 10k).
std::string ButtonBarKey(int16_t col) {
  // Column 15 gives k = 1 and so F2; column 14 falls in the gap between buttons and gives no key.
  int16_t k = col / 10;
  if (k > 7 || col % 10 < 5 || col % 10 > 8) return "";
  return FunctionKey(k + 1);
}

}  // namespace

std::string MenuMouseKey(int16_t& newListRow, bool& redrawList) {
  newListRow = 0;
  redrawList = false;
  if (mouseButtons == 0) return "";
  MouseShow();
  int16_t left, right, x, y;
  MouseButtons(left, right);
  MousePosition(x, y);
  if (!left && !right) return "";
  // Mouse coordinates count 8 to a text cell, so y = 160 is 0-based row 20, the second list row.
  int16_t r = y / 8;
  if (r == 18) return kKeyUp;
  if (r == 24) return kKeyDown;
  if (r > 18 && r < 24) {
    newListRow = r - 18;
    MouseHide();
  }
  // On a list row this returns Enter with newListRow set; a left click there goes on to ask for a
  // redraw.
  if (right) return "\r";
  if (r != 13) {
    redrawList = true;
    return "";
  }
  std::string key = ButtonBarKey(x / 8);
  // Waiting for the release makes one press on the bar count as one key.
  WaitForButtonsUp();
  return key;
}
