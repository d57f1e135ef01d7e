/*
 * Turns keys into the scan code and ASCII pairs that INT 16h returns. KeyByName takes text such as
 * "Shift+F1" or "a", strips the modifier prefixes and finds the key by its character or its name;
 * KeystrokeFor then looks the make code up in kKeys and picks the word for the shift state. Both
 * give no value when the key is unknown or the BIOS sends nothing for the combination. The tables
 * are constant, so no call affects another.
 */
#include "platform/bios/key_names.h"

#include <algorithm>
#include <cctype>

#include "platform/bios/scan_codes.h"

namespace bios {
namespace {

// The lock key that swaps a key's normal and shifted meaning.
enum class Lock : uint8_t { None, Caps, Num };

// One key of the US keyboard: its set 1 make code and the words INT 16h hands out for it
// (scan code << 8 | ASCII; 0 where the BIOS sends nothing), by shift state.
struct KeyRow {
  uint8_t make;
  uint16_t normal, shift, ctrl, alt;
  // None leaves the choice between normal and shift to the Shift key alone.
  Lock lock;
};

// Short names for the table's last column; Num is P because N already stands for None.
constexpr Lock N = Lock::None, C = Lock::Caps, P = Lock::Num;

// The order of the rows matters to RowTyping, which takes the first match: '-', '*', '+', '.' and
// the digits have to be found on the main keys before the keypad rows that type them too. The high
// byte is not always the make code: Shift+F1 gives 54h and Alt+1 gives 78h.
constexpr KeyRow kKeys[] = {
    {scan::kEsc, 0x011B, 0x011B, 0x011B, 0x0100, N},
    {scan::k1, 0x0231, 0x0221, 0x0000, 0x7800, N},             // 1 !
    {scan::k2, 0x0332, 0x0340, 0x0300, 0x7900, N},             // 2 @
    {scan::k3, 0x0433, 0x0423, 0x0000, 0x7A00, N},             // 3 #
    {scan::k4, 0x0534, 0x0524, 0x0000, 0x7B00, N},             // 4 $
    {scan::k5, 0x0635, 0x0625, 0x0000, 0x7C00, N},             // 5 %
    {scan::k6, 0x0736, 0x075E, 0x071E, 0x7D00, N},             // 6 ^
    {scan::k7, 0x0837, 0x0826, 0x0000, 0x7E00, N},             // 7 &
    {scan::k8, 0x0938, 0x092A, 0x0000, 0x7F00, N},             // 8 *
    {scan::k9, 0x0A39, 0x0A28, 0x0000, 0x8000, N},             // 9 (
    {scan::k0, 0x0B30, 0x0B29, 0x0000, 0x8100, N},             // 0 )
    {scan::kMinus, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200, N},         // - _
    {scan::kEquals, 0x0D3D, 0x0D2B, 0x0000, 0x8300, N},        // = +
    {scan::kBackspace, 0x0E08, 0x0E08, 0x0E7F, 0x0E00, N},
    {scan::kTab, 0x0F09, 0x0F00, 0x9400, 0xA500, N},
    {scan::kQ, 0x1071, 0x1051, 0x1011, 0x1000, C},
    {scan::kW, 0x1177, 0x1157, 0x1117, 0x1100, C},
    {scan::kE, 0x1265, 0x1245, 0x1205, 0x1200, C},
    {scan::kR, 0x1372, 0x1352, 0x1312, 0x1300, C},
    {scan::kT, 0x1474, 0x1454, 0x1414, 0x1400, C},
    {scan::kY, 0x1579, 0x1559, 0x1519, 0x1500, C},
    {scan::kU, 0x1675, 0x1655, 0x1615, 0x1600, C},
    {scan::kI, 0x1769, 0x1749, 0x1709, 0x1700, C},
    {scan::kO, 0x186F, 0x184F, 0x180F, 0x1800, C},
    {scan::kP, 0x1970, 0x1950, 0x1910, 0x1900, C},
    {scan::kLeftBracket, 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00, N},   // [ {
    {scan::kRightBracket, 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00, N},  // ] }
    {scan::kEnter, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00, N},
    {scan::kA, 0x1E61, 0x1E41, 0x1E01, 0x1E00, C},
    {scan::kS, 0x1F73, 0x1F53, 0x1F13, 0x1F00, C},
    {scan::kD, 0x2064, 0x2044, 0x2004, 0x2000, C},
    {scan::kF, 0x2166, 0x2146, 0x2106, 0x2100, C},
    {scan::kG, 0x2267, 0x2247, 0x2207, 0x2200, C},
    {scan::kH, 0x2368, 0x2348, 0x2308, 0x2300, C},
    {scan::kJ, 0x246A, 0x244A, 0x240A, 0x2400, C},
    {scan::kK, 0x256B, 0x254B, 0x250B, 0x2500, C},
    {scan::kL, 0x266C, 0x264C, 0x260C, 0x2600, C},
    {scan::kSemicolon, 0x273B, 0x273A, 0x0000, 0x2700, N},     // ; :
    {scan::kApostrophe, 0x2827, 0x2822, 0x0000, 0x2800, N},    // ' "
    {scan::kGrave, 0x2960, 0x297E, 0x0000, 0x2900, N},         // ` ~
    {scan::kBackslash, 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00, N},     // \ |
    {scan::kZ, 0x2C7A, 0x2C5A, 0x2C1A, 0x2C00, C},
    {scan::kX, 0x2D78, 0x2D58, 0x2D18, 0x2D00, C},
    {scan::kC, 0x2E63, 0x2E43, 0x2E03, 0x2E00, C},
    {scan::kV, 0x2F76, 0x2F56, 0x2F16, 0x2F00, C},
    {scan::kB, 0x3062, 0x3042, 0x3002, 0x3000, C},
    {scan::kN, 0x316E, 0x314E, 0x310E, 0x3100, C},
    {scan::kM, 0x326D, 0x324D, 0x320D, 0x3200, C},
    {scan::kComma, 0x332C, 0x333C, 0x0000, 0x3300, N},         // , <
    {scan::kPeriod, 0x342E, 0x343E, 0x0000, 0x3400, N},        // . >
    {scan::kSlash, 0x352F, 0x353F, 0x0000, 0x3500, N},         // / ?
    {scan::kKeypadStar, 0x372A, 0x372A, 0x9600, 0x3700, N},
    {scan::kSpace, 0x3920, 0x3920, 0x3920, 0x3920, N},
    {scan::kF1, 0x3B00, 0x5400, 0x5E00, 0x6800, N},
    {scan::kF2, 0x3C00, 0x5500, 0x5F00, 0x6900, N},
    {scan::kF3, 0x3D00, 0x5600, 0x6000, 0x6A00, N},
    {scan::kF4, 0x3E00, 0x5700, 0x6100, 0x6B00, N},
    {scan::kF5, 0x3F00, 0x5800, 0x6200, 0x6C00, N},
    {scan::kF6, 0x4000, 0x5900, 0x6300, 0x6D00, N},
    {scan::kF7, 0x4100, 0x5A00, 0x6400, 0x6E00, N},
    {scan::kF8, 0x4200, 0x5B00, 0x6500, 0x6F00, N},
    {scan::kF9, 0x4300, 0x5C00, 0x6600, 0x7000, N},
    {scan::kF10, 0x4400, 0x5D00, 0x6700, 0x7100, N},
    {scan::kHome, 0x4700, 0x4737, 0x7700, 0x0000, P},          // keypad 7
    {scan::kUp, 0x4800, 0x4838, 0x8D00, 0x0000, P},            // keypad 8
    {scan::kPgUp, 0x4900, 0x4939, 0x8400, 0x0000, P},          // keypad 9
    {scan::kKeypadMinus, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00, N},
    {scan::kLeft, 0x4B00, 0x4B34, 0x7300, 0x0000, P},          // keypad 4
    {scan::kKeypad5, 0x0000, 0x4C35, 0x8F00, 0x0000, P},
    {scan::kRight, 0x4D00, 0x4D36, 0x7400, 0x0000, P},         // keypad 6
    {scan::kKeypadPlus, 0x4E2B, 0x4E2B, 0x9000, 0x4E00, N},
    {scan::kEnd, 0x4F00, 0x4F31, 0x7500, 0x0000, P},           // keypad 1
    {scan::kDown, 0x5000, 0x5032, 0x9100, 0x0000, P},          // keypad 2
    {scan::kPgDn, 0x5100, 0x5133, 0x7600, 0x0000, P},          // keypad 3
    {scan::kIns, 0x5200, 0x5230, 0x9200, 0x0000, P},           // keypad 0
    {scan::kDel, 0x5300, 0x532E, 0x9300, 0x0000, P},           // keypad .
    {scan::kF11, 0x8500, 0x8700, 0x8900, 0x8B00, N},
    {scan::kF12, 0x8600, 0x8800, 0x8A00, 0x8C00, N},
};

struct NamedKey {
  std::string_view name;
  uint8_t make;
};

// One key may have several names, as Esc and Escape show. The keypad's star, minus, plus and 5
// have none, and their characters find the main keys, so KeyByName does not reach them;
// KeystrokeFor does by make code.
constexpr NamedKey kNames[] = {
    {"Esc", scan::kEsc},              {"Escape", scan::kEsc},           {"Enter", scan::kEnter},
    {"Return", scan::kEnter},         {"Space", scan::kSpace},          {"Tab", scan::kTab},
    {"Backspace", scan::kBackspace},  {"Up", scan::kUp},                {"Down", scan::kDown},
    {"Left", scan::kLeft},            {"Right", scan::kRight},          {"Home", scan::kHome},
    {"End", scan::kEnd},              {"PgUp", scan::kPgUp},            {"PageUp", scan::kPgUp},
    {"PgDn", scan::kPgDn},            {"PageDown", scan::kPgDn},        {"Ins", scan::kIns},
    {"Insert", scan::kIns},           {"Del", scan::kDel},              {"Delete", scan::kDel},
    {"F1", scan::kF1},                {"F2", scan::kF2},                {"F3", scan::kF3},
    {"F4", scan::kF4},                {"F5", scan::kF5},                {"F6", scan::kF6},
    {"F7", scan::kF7},                {"F8", scan::kF8},                {"F9", scan::kF9},
    {"F10", scan::kF10},              {"F11", scan::kF11},              {"F12", scan::kF12},
};

bool SameLetters(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal is given only the start of b and would read past
  // the end of a shorter one.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts are needed because tolower accepts no negative value other than EOF, and a
           // plain char above 7Fh may be negative.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const KeyRow* RowFor(uint8_t make) {
  for (const KeyRow& row : kKeys)
    if (row.make == make) return &row;
  return nullptr;
}

// The key that types this printable character, and whether it takes Shift.
const KeyRow* RowTyping(char character, bool& needsShift) {
  // Control characters would otherwise match by low byte: 1Bh is in the word for Esc, and 0 is the
  // low byte of the function keys' words.
  if (character < 0x20 || character > 0x7E) return nullptr;
  // 'a' matches the normal word 1E61h; 'A' matches 1E41h in the shift column of the same row and
  // so needs Shift.
  for (const KeyRow& row : kKeys) {
    if (row.normal && (row.normal & 0xFF) == uint8_t(character)) {
      needsShift = false;
      return &row;
    }
    if (row.shift && (row.shift & 0xFF) == uint8_t(character)) {
      needsShift = true;
      return &row;
    }
  }
  return nullptr;
}

bool TakePrefix(std::string_view& name, std::string_view prefix) {
  // The name has to be longer than the prefix, so "Shift+" alone is not taken and something is
  // left to look up. On failure the caller's view stays as it was.
  if (name.size() <= prefix.size() || !SameLetters(name.substr(0, prefix.size()), prefix)) return false;
  name.remove_prefix(prefix.size());
  return true;
}

}  // namespace

std::optional<Key> KeystrokeFor(uint8_t scanCode, Modifiers modifiers) {
  const KeyRow* row = RowFor(scanCode);
  if (!row) return std::nullopt;
  // Caps Lock acts only on the rows marked C and Num Lock only on those marked P, so neither
  // changes the digit row or the function keys.
  bool swapped = (row->lock == Lock::Caps && modifiers.capsLock) || (row->lock == Lock::Num && modifiers.numLock);
  // Alt outranks Ctrl, and Ctrl outranks Shift and the locks. The inequality lets Shift and an
  // active lock cancel out: with Num Lock on, Home gives 4737h, the digit 7, and with Shift held
  // as well it gives 4700h again.
  uint16_t word = modifiers.alt    ? row->alt
                  : modifiers.ctrl ? row->ctrl
                  : (modifiers.shift != swapped) ? row->shift
                                                 : row->normal;
  // Ctrl+1 ends here, as its word in the table is 0.
  if (!word) return std::nullopt;
  // 1E61h splits into scan code 1Eh and ASCII 61h.
  return Key{uint8_t(word >> 8), uint8_t(word)};
}

std::optional<Key> KeyByName(std::string_view name) {
  Modifiers modifiers;
  // Repeats until a pass removes nothing, so the prefixes may come in any order: "Alt+Shift+F1"
  // loses Alt+ in the first pass and Shift+ in the second, and the third ends the loop.
  for (bool more = true; more;) {
    more = false;
    if (TakePrefix(name, "Shift+")) more = modifiers.shift = true;
    if (TakePrefix(name, "Ctrl+")) more = modifiers.ctrl = true;
    if (TakePrefix(name, "Alt+")) more = modifiers.alt = true;
  }
  // A single character stands for itself, even a plus sign: "Shift++" loses its prefix, and the
  // '+' left over gives 0D2Bh.
  if (name.size() == 1) {
    bool needsShift = false;
    const KeyRow* row = RowTyping(name[0], needsShift);
    if (!row) return std::nullopt;
    // Shift given by prefix is kept, so "Shift+a" and "A" both give 1E41h. With Ctrl the case
    // makes no difference: "Ctrl+a" and "Ctrl+A" both give 1E01h.
    modifiers.shift = modifiers.shift || needsShift;
    return KeystrokeFor(row->make, modifiers);
  }
  // Names match in either case, so "pgup" works. An empty name equals no entry and falls through
  // to no value.
  for (const NamedKey& named : kNames)
    if (SameLetters(named.name, name)) return KeystrokeFor(named.make, modifiers);
  return std::nullopt;
}

}  // namespace bios
