#include "platform/bios/mouse.h"

#include <algorithm>

#include "platform/machine/memory.h"
#include "platform/vga/vga.h"

namespace mouse {
namespace {

// The 80x25 text screen as the driver measures it: 640x200 with a granularity of 8.
constexpr int kCell = 8;
constexpr int kMaxX = 79 * kCell, kMaxY = 24 * kCell;

// Interrupt vector 33h, and where our resident driver would sit in memory.
constexpr uint16_t kVectorOffset = 0x33 * 4;
constexpr uint16_t kDriverSegment = 0x0800, kDriverOffset = 0x0000;

struct Driver {
  bool installed = false;
  uint16_t buttonCount = 0;
  int showCounter = -1;  // the pointer shows at 0
  int x = 40 * kCell, y = 12 * kCell;
  uint16_t hostButtons = 0;
  uint16_t clickBit = 0;  // the scripted click still to be reported; 0 when none
};
Driver driver;

int ClampToScreen(int value, int max) { return std::clamp(value, 0, max) / kCell * kCell; }

uint16_t ButtonBit(int button) {
  if (button < 0 || button >= driver.buttonCount) return 0;
  return uint16_t(1u << button);
}

// The card draws the pointer; it learns of every change to where and whether it shows.
void HandPointerToCard() {
  if (PointerVisible())
    vga::SetPointerCell({PointerColumn(), PointerRow()});
  else
    vga::SetPointerCell({});
}

}  // namespace

ResetResult Reset() {
  if (!driver.installed) return {0, 0};
  driver.showCounter = -1;
  driver.x = 40 * kCell;
  driver.y = 12 * kCell;
  HandPointerToCard();
  return {0xFFFF, driver.buttonCount};
}

void Show() {
  if (driver.installed) driver.showCounter = std::min(driver.showCounter + 1, 0);
  HandPointerToCard();
}

void Hide() {
  if (driver.installed) --driver.showCounter;
  HandPointerToCard();
}

Status GetStatus() {
  if (!driver.installed) return {0, 0, 0};
  Status status{driver.hostButtons, uint16_t(driver.x), uint16_t(driver.y)};
  driver.hostButtons &= uint16_t(~driver.clickBit);
  driver.clickBit = 0;
  return status;
}

void SetPosition(uint16_t x, uint16_t y) {
  // CX and DX are signed to the driver.
  driver.x = ClampToScreen(int16_t(x), kMaxX);
  driver.y = ClampToScreen(int16_t(y), kMaxY);
  HandPointerToCard();
}

bool PointerVisible() { return driver.installed && driver.showCounter >= 0; }
int PointerColumn() { return driver.x / kCell; }
int PointerRow() { return driver.y / kCell; }

void HostMoveToCell(int col, int row) {
  driver.x = ClampToScreen(col * kCell, kMaxX);
  driver.y = ClampToScreen(row * kCell, kMaxY);
  HandPointerToCard();
}

void HostButton(int button, bool down) {
  uint16_t bit = ButtonBit(button);
  if (down) {
    driver.hostButtons |= bit;
  } else {
    driver.hostButtons &= uint16_t(~bit);
    driver.clickBit &= uint16_t(~bit);
  }
}

void HostClick(int button) {
  if (!driver.installed) return;
  uint16_t bit = ButtonBit(button);
  driver.hostButtons |= bit;
  driver.clickBit |= bit;
}

bool HostClickPending() { return driver.clickBit != 0; }

void ResetDriver(bool installed, int buttons) {
  driver = Driver{};
  driver.installed = installed;
  driver.buttonCount = installed ? uint16_t(std::clamp(buttons, 0, 2)) : 0;
  mem::PokeWord(0, kVectorOffset, installed ? kDriverOffset : 0);
  mem::PokeWord(0, kVectorOffset + 2, installed ? kDriverSegment : 0);
  HandPointerToCard();
}

}  // namespace mouse
