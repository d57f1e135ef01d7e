/*
 * Checks the two ways a keystroke is worked out: from a written name such as "Ctrl+C", and from a
 * key's make code together with the state of the modifiers. Both give a scan code and an ASCII
 * code, the pair a program would get from the BIOS. The tables cover modifiers that change the
 * scan code, lock keys that cancel against Shift, and input that must give no key at all.
 */
#include "platform/bios/key_names.h"

#include <gtest/gtest.h>

namespace {

struct NamedCase {
  const char* name;
  uint8_t scan, ascii;
};

// GoogleTest finds this overload by argument lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const NamedCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class KeyByNameTest : public ::testing::TestWithParam<NamedCase> {};

TEST_P(KeyByNameTest, GivesTheKeystrokeOfTheUsKeyboard) {
  auto key = bios::KeyByName(GetParam().name);
  // The optional is dereferenced below, so a missing key has to end the test here.
  ASSERT_TRUE(key) << GetParam().name;
  // Cast to int because a uint8_t would be printed as a character.
  EXPECT_EQ(int(key->scan), int(GetParam().scan)) << GetParam().name;
  EXPECT_EQ(int(key->ascii), int(GetParam().ascii)) << GetParam().name;
}

// Function keys change their scan code with the modifier: F1 is 3Bh, then 54h with Shift, 5Eh with
// Ctrl and 68h with Alt. F11 does not follow F10's 44h but jumps to 85h. Key names ignore case,
// while a single letter keeps it unless Ctrl is held. In "Shift++" the last plus is the key.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyByNameTest,
    ::testing::Values(NamedCase{"Enter", 0x1C, 0x0D}, NamedCase{"Esc", 0x01, 0x1B}, NamedCase{"Backspace", 0x0E, 0x08},
                      NamedCase{"Tab", 0x0F, 0x09}, NamedCase{"Shift+Tab", 0x0F, 0x00}, NamedCase{"Space", 0x39, 0x20},
                      NamedCase{" ", 0x39, 0x20}, NamedCase{"Up", 0x48, 0}, NamedCase{"Down", 0x50, 0},
                      NamedCase{"Left", 0x4B, 0}, NamedCase{"Right", 0x4D, 0}, NamedCase{"Home", 0x47, 0},
                      NamedCase{"End", 0x4F, 0}, NamedCase{"PgUp", 0x49, 0}, NamedCase{"PgDn", 0x51, 0},
                      NamedCase{"Ins", 0x52, 0}, NamedCase{"Del", 0x53, 0}, NamedCase{"F1", 0x3B, 0},
                      NamedCase{"F8", 0x42, 0}, NamedCase{"F10", 0x44, 0}, NamedCase{"F11", 0x85, 0},
                      NamedCase{"F12", 0x86, 0}, NamedCase{"Shift+F1", 0x54, 0}, NamedCase{"Ctrl+F1", 0x5E, 0},
                      NamedCase{"Alt+F1", 0x68, 0}, NamedCase{"Shift+F12", 0x88, 0}, NamedCase{"Alt+F12", 0x8C, 0},
                      NamedCase{"a", 0x1E, 'a'}, NamedCase{"A", 0x1E, 'A'}, NamedCase{"Shift+a", 0x1E, 'A'},
                      NamedCase{"Ctrl+C", 0x2E, 0x03}, NamedCase{"Ctrl+c", 0x2E, 0x03}, NamedCase{"Alt+X", 0x2D, 0},
                      NamedCase{"+", 0x0D, '+'}, NamedCase{"-", 0x0C, '-'}, NamedCase{"*", 0x09, '*'},
                      NamedCase{"1", 0x02, '1'}, NamedCase{"!", 0x02, '!'}, NamedCase{"\\", 0x2B, '\\'},
                      NamedCase{"\"", 0x28, '"'}, NamedCase{"~", 0x29, '~'}, NamedCase{"Shift++", 0x0D, '+'},
                      NamedCase{"shift+tab", 0x0F, 0x00}, NamedCase{"pgdn", 0x51, 0}, NamedCase{"Escape", 0x01, 0x1B}));

// The plus key is refused with Ctrl though Shift takes it, and a raw tab character is refused
// though the name "Tab" works. The two-byte name is one accented letter in UTF-8.
TEST(KeyByName, RejectsWhatNoKeyTypes) {
  for (const char* name : {"", "Foo", "F13", "Ctrl+", "Shift+", "ab", "\xC3\xA9", "\t", "Alt+Up", "Ctrl++"})
    EXPECT_FALSE(bios::KeyByName(name)) << '"' << name << '"';
}

TEST(KeystrokeFor, LockKeysSwapTheirKeysOnly) {
  using M = bios::Modifiers;
  struct Case {
    uint8_t make;
    M modifiers;
    // Empty means that the key sends nothing, which differs from a keystroke whose ASCII code is
    // 0, such as Home.
    std::optional<bios::Key> key;
  } cases[] = {
      {0x1E, M{.capsLock = true}, bios::Key{0x1E, 'A'}},
      {0x1E, M{.shift = true, .capsLock = true}, bios::Key{0x1E, 'a'}},
      {0x02, M{.capsLock = true}, bios::Key{0x02, '1'}},
      {0x47, M{}, bios::Key{0x47, 0}},
      {0x47, M{.numLock = true}, bios::Key{0x47, '7'}},
      {0x47, M{.shift = true, .numLock = true}, bios::Key{0x47, 0}},
      {0x53, M{.numLock = true}, bios::Key{0x53, '.'}},
      {0x49, M{.ctrl = true}, bios::Key{0x84, 0}},
      {0x1C, M{.ctrl = true}, bios::Key{0x1C, 0x0A}},
      {0x4C, M{}, std::nullopt},   // keypad 5 without Num Lock
      {0x2A, M{}, std::nullopt},   // left Shift sends no keystroke
      {0x1D, M{}, std::nullopt},   // Ctrl
  };
  // Shift reverses a lock: Caps Lock with Shift types 'a', and Num Lock with Shift turns 47h back
  // into Home.
  for (const Case& c : cases) EXPECT_EQ(bios::KeystrokeFor(c.make, c.modifiers), c.key) << int(c.make);
}

}  // namespace
