#pragma once
// The INT 33h mouse driver, functions 0 to 4, in the text-mode coordinates of an 80x25 screen
// (x = 8 x column, y = 8 x row, from 0). Its presence shows in the interrupt vector 33h.
#include <cstdint>

namespace mouse {

struct ResetResult {
  uint16_t ax;       // FFFFh: driver installed; 0: none
  uint16_t buttons;  // BX
};
ResetResult Reset();               // 0
void Show();                       // 1: show counter + 1 (the pointer shows at 0)
void Hide();                       // 2: show counter - 1
struct Status {
  uint16_t buttons;  // BX: bit 0 left, bit 1 right
  uint16_t x, y;     // CX, DX
};
Status GetStatus();                // 3
void SetPosition(uint16_t x, uint16_t y);  // 4 (clamped to the screen)

// Whether the driver's pointer shows now, and where (text cell, 0-based), for the display.
bool PointerVisible();
int PointerColumn();
int PointerRow();

// The hardware side, for backends: the pointer over a text cell (0-based) and the buttons.
void HostMoveToCell(int col, int row);
void HostButton(int button, bool down);  // 0 left, 1 right
// Press, then release once a status call (function 3) has reported the press (scripted clicks).
void HostClick(int button);
// A scripted click whose press no status call has reported yet.
bool HostClickPending();

// Installs the driver (vector 33h) or leaves the vector empty (pc::Reset).
void ResetDriver(bool installed, int buttons);

}  // namespace mouse
