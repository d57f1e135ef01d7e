#pragma once
// The keys of the US PC keyboard by their make codes (scan code set 1): the one list of them.
// The keystroke table (key_names.cpp) and every backend's key mapping name the keys from here.
#include <cstdint>

namespace bios::scan {

inline constexpr uint8_t kEsc = 0x01;
inline constexpr uint8_t k1 = 0x02, k2 = 0x03, k3 = 0x04, k4 = 0x05, k5 = 0x06, k6 = 0x07, k7 = 0x08, k8 = 0x09,
                         k9 = 0x0A, k0 = 0x0B;
inline constexpr uint8_t kMinus = 0x0C, kEquals = 0x0D, kBackspace = 0x0E, kTab = 0x0F;
inline constexpr uint8_t kQ = 0x10, kW = 0x11, kE = 0x12, kR = 0x13, kT = 0x14, kY = 0x15, kU = 0x16, kI = 0x17,
                         kO = 0x18, kP = 0x19;
inline constexpr uint8_t kLeftBracket = 0x1A, kRightBracket = 0x1B, kEnter = 0x1C, kCtrl = 0x1D;
inline constexpr uint8_t kA = 0x1E, kS = 0x1F, kD = 0x20, kF = 0x21, kG = 0x22, kH = 0x23, kJ = 0x24, kK = 0x25,
                         kL = 0x26;
inline constexpr uint8_t kSemicolon = 0x27, kApostrophe = 0x28, kGrave = 0x29, kLeftShift = 0x2A,
                         kBackslash = 0x2B;
inline constexpr uint8_t kZ = 0x2C, kX = 0x2D, kC = 0x2E, kV = 0x2F, kB = 0x30, kN = 0x31, kM = 0x32;
inline constexpr uint8_t kComma = 0x33, kPeriod = 0x34, kSlash = 0x35, kRightShift = 0x36, kKeypadStar = 0x37,
                         kAlt = 0x38, kSpace = 0x39, kCapsLock = 0x3A;
inline constexpr uint8_t kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E, kF5 = 0x3F, kF6 = 0x40, kF7 = 0x41,
                         kF8 = 0x42, kF9 = 0x43, kF10 = 0x44;
inline constexpr uint8_t kNumLock = 0x45, kScrollLock = 0x46;
inline constexpr uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kKeypadMinus = 0x4A, kLeft = 0x4B,
                         kKeypad5 = 0x4C, kRight = 0x4D, kKeypadPlus = 0x4E, kEnd = 0x4F, kDown = 0x50,
                         kPgDn = 0x51, kIns = 0x52, kDel = 0x53;
// The keypad's digits and point are the cursor keys that Num Lock or Shift turns into them.
inline constexpr uint8_t kKeypad7 = kHome, kKeypad8 = kUp, kKeypad9 = kPgUp, kKeypad4 = kLeft, kKeypad6 = kRight,
                         kKeypad1 = kEnd, kKeypad2 = kDown, kKeypad3 = kPgDn, kKeypad0 = kIns, kKeypadPoint = kDel;
inline constexpr uint8_t kExtraBackslash = 0x56;  // the key beside the left Shift of a 102-key keyboard
inline constexpr uint8_t kF11 = 0x57, kF12 = 0x58;

}  // namespace bios::scan
