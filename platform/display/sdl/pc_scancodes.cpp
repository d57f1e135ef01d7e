/*
 * Translates the host's physical keys, named by SDL scancodes, into the scan codes of a PC
 * keyboard. The pairs are written once, in kKeys; kLookup spreads them at compile time over an
 * array indexed by the host's code, and PcKeyFor reads that array after a range check. Nothing
 * changes at run time, so no set-up call is needed. Layout and modifiers play no part: the result
 * tells which key it was, and KeyboardInput works out the keystroke.
 */
#include "platform/display/sdl/detail/pc_scancodes.h"

#include <array>

#include "platform/bios/scan_codes.h"

namespace sdl {
namespace {

namespace scan = bios::scan;

// One row of the table: a host key and the two values that its PcKey will carry.
struct Entry {
  SDL_Scancode code;
  uint8_t scan;
  // Tells apart keys that share a scan code: the main Enter is kEnter with false, keypad Enter is
  // kEnter with true. KeyboardInput reads it to decide whether Shift and Num Lock apply.
  bool grey;
};

// The order of the rows has no effect as long as each host code stands here once; of two rows for
// the same code the later would win. Two host keys may lead to the same PC key, as
// SDL_SCANCODE_BACKSLASH and SDL_SCANCODE_NONUSHASH do. The Shift keys have a scan code each,
// while the two Ctrl keys and the two Alt keys share theirs and differ in the grey flag. A key
// without a row, such as Print Screen or Pause, has no PC key, and KeyDown then makes no keystroke
// of it.
constexpr Entry kKeys[] = {
    {SDL_SCANCODE_ESCAPE, scan::kEsc, false},                    {SDL_SCANCODE_1, scan::k1, false},
    {SDL_SCANCODE_2, scan::k2, false},                           {SDL_SCANCODE_3, scan::k3, false},
    {SDL_SCANCODE_4, scan::k4, false},                           {SDL_SCANCODE_5, scan::k5, false},
    {SDL_SCANCODE_6, scan::k6, false},                           {SDL_SCANCODE_7, scan::k7, false},
    {SDL_SCANCODE_8, scan::k8, false},                           {SDL_SCANCODE_9, scan::k9, false},
    {SDL_SCANCODE_0, scan::k0, false},                           {SDL_SCANCODE_MINUS, scan::kMinus, false},
    {SDL_SCANCODE_EQUALS, scan::kEquals, false},                 {SDL_SCANCODE_BACKSPACE, scan::kBackspace, false},
    {SDL_SCANCODE_TAB, scan::kTab, false},                       {SDL_SCANCODE_Q, scan::kQ, false},
    {SDL_SCANCODE_W, scan::kW, false},                           {SDL_SCANCODE_E, scan::kE, false},
    {SDL_SCANCODE_R, scan::kR, false},                           {SDL_SCANCODE_T, scan::kT, false},
    {SDL_SCANCODE_Y, scan::kY, false},                           {SDL_SCANCODE_U, scan::kU, false},
    {SDL_SCANCODE_I, scan::kI, false},                           {SDL_SCANCODE_O, scan::kO, false},
    {SDL_SCANCODE_P, scan::kP, false},                           {SDL_SCANCODE_LEFTBRACKET, scan::kLeftBracket, false},
    {SDL_SCANCODE_RIGHTBRACKET, scan::kRightBracket, false},     {SDL_SCANCODE_RETURN, scan::kEnter, false},
    {SDL_SCANCODE_LCTRL, scan::kCtrl, false},                    {SDL_SCANCODE_A, scan::kA, false},
    {SDL_SCANCODE_S, scan::kS, false},                           {SDL_SCANCODE_D, scan::kD, false},
    {SDL_SCANCODE_F, scan::kF, false},                           {SDL_SCANCODE_G, scan::kG, false},
    {SDL_SCANCODE_H, scan::kH, false},                           {SDL_SCANCODE_J, scan::kJ, false},
    {SDL_SCANCODE_K, scan::kK, false},                           {SDL_SCANCODE_L, scan::kL, false},
    {SDL_SCANCODE_SEMICOLON, scan::kSemicolon, false},           {SDL_SCANCODE_APOSTROPHE, scan::kApostrophe, false},
    {SDL_SCANCODE_GRAVE, scan::kGrave, false},                   {SDL_SCANCODE_LSHIFT, scan::kLeftShift, false},
    {SDL_SCANCODE_BACKSLASH, scan::kBackslash, false},           {SDL_SCANCODE_NONUSHASH, scan::kBackslash, false},
    {SDL_SCANCODE_Z, scan::kZ, false},                           {SDL_SCANCODE_X, scan::kX, false},
    {SDL_SCANCODE_C, scan::kC, false},                           {SDL_SCANCODE_V, scan::kV, false},
    {SDL_SCANCODE_B, scan::kB, false},                           {SDL_SCANCODE_N, scan::kN, false},
    {SDL_SCANCODE_M, scan::kM, false},                           {SDL_SCANCODE_COMMA, scan::kComma, false},
    {SDL_SCANCODE_PERIOD, scan::kPeriod, false},                 {SDL_SCANCODE_SLASH, scan::kSlash, false},
    {SDL_SCANCODE_RSHIFT, scan::kRightShift, false},             {SDL_SCANCODE_KP_MULTIPLY, scan::kKeypadStar, false},
    {SDL_SCANCODE_LALT, scan::kAlt, false},                      {SDL_SCANCODE_SPACE, scan::kSpace, false},
    {SDL_SCANCODE_CAPSLOCK, scan::kCapsLock, false},             {SDL_SCANCODE_F1, scan::kF1, false},
    {SDL_SCANCODE_F2, scan::kF2, false},                         {SDL_SCANCODE_F3, scan::kF3, false},
    {SDL_SCANCODE_F4, scan::kF4, false},                         {SDL_SCANCODE_F5, scan::kF5, false},
    {SDL_SCANCODE_F6, scan::kF6, false},                         {SDL_SCANCODE_F7, scan::kF7, false},
    {SDL_SCANCODE_F8, scan::kF8, false},                         {SDL_SCANCODE_F9, scan::kF9, false},
    {SDL_SCANCODE_F10, scan::kF10, false},                       {SDL_SCANCODE_NUMLOCKCLEAR, scan::kNumLock, false},
    {SDL_SCANCODE_SCROLLLOCK, scan::kScrollLock, false},         {SDL_SCANCODE_KP_7, scan::kKeypad7, false},
    {SDL_SCANCODE_KP_8, scan::kKeypad8, false},                  {SDL_SCANCODE_KP_9, scan::kKeypad9, false},
    {SDL_SCANCODE_KP_MINUS, scan::kKeypadMinus, false},          {SDL_SCANCODE_KP_4, scan::kKeypad4, false},
    {SDL_SCANCODE_KP_5, scan::kKeypad5, false},                  {SDL_SCANCODE_KP_6, scan::kKeypad6, false},
    {SDL_SCANCODE_KP_PLUS, scan::kKeypadPlus, false},            {SDL_SCANCODE_KP_1, scan::kKeypad1, false},
    {SDL_SCANCODE_KP_2, scan::kKeypad2, false},                  {SDL_SCANCODE_KP_3, scan::kKeypad3, false},
    {SDL_SCANCODE_KP_0, scan::kKeypad0, false},                  {SDL_SCANCODE_KP_PERIOD, scan::kKeypadPoint, false},
    {SDL_SCANCODE_NONUSBACKSLASH, scan::kExtraBackslash, false}, {SDL_SCANCODE_F11, scan::kF11, false},
    {SDL_SCANCODE_F12, scan::kF12, false},                       {SDL_SCANCODE_KP_ENTER, scan::kEnter, true},
    {SDL_SCANCODE_RCTRL, scan::kCtrl, true},                     {SDL_SCANCODE_KP_DIVIDE, scan::kSlash, true},
    {SDL_SCANCODE_RALT, scan::kAlt, true},                       {SDL_SCANCODE_HOME, scan::kHome, true},
    {SDL_SCANCODE_UP, scan::kUp, true},                          {SDL_SCANCODE_PAGEUP, scan::kPgUp, true},
    {SDL_SCANCODE_LEFT, scan::kLeft, true},                      {SDL_SCANCODE_RIGHT, scan::kRight, true},
    {SDL_SCANCODE_END, scan::kEnd, true},                        {SDL_SCANCODE_DOWN, scan::kDown, true},
    {SDL_SCANCODE_PAGEDOWN, scan::kPgDn, true},                  {SDL_SCANCODE_INSERT, scan::kIns, true},
    {SDL_SCANCODE_DELETE, scan::kDel, true},
};

// Turns the list of rows into an array, so that finding a key is one index instead of a search
// through kKeys.
struct Lookup {
  // One slot for each SDL scancode. A slot stays empty when kKeys has no row for it, which keeps
  // "no such key" distinct from a PcKey with its default values.
  std::array<std::optional<PcKey>, SDL_NUM_SCANCODES> byCode{};
  constexpr Lookup() {
    // For keypad slash this fills the slot SDL_SCANCODE_KP_DIVIDE with {kSlash, true}.
    for (const Entry& e : kKeys) byCode[e.code] = PcKey{e.scan, e.grey};
  }
};
// Being constexpr, the array is complete before any start-up code runs, so PcKeyFor can be called
// from anywhere at any time.
constexpr Lookup kLookup;

}  // namespace

std::optional<PcKey> PcKeyFor(SDL_Scancode code) {
  // Keeps the index inside the array. SDL_SCANCODE_UNKNOWN is 0 and passes this check, but its
  // slot is empty, so it gives nullopt as well.
  if (code < 0 || code >= SDL_NUM_SCANCODES) return std::nullopt;
  return kLookup.byCode[code];
}

}  // namespace sdl
