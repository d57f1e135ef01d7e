/*
 * Feeds key, text and release events with made-up times to the keyboard input and reads the
 * resulting keystrokes back from the BIOS buffer. A key press may be followed by the host's text
 * for it, and EndOfEvents marks the point up to which events and repeats are settled. Time comes
 * only from the arguments, so the repeat tests need no waiting.
 */
#include "platform/display/sdl/detail/keyboard_input.h"

#include <SDL2/SDL_keyboard.h>

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/machine_fixture.h"

namespace sdl {
namespace {

using bios::Key;

// Peeking first means a key is read only when one is there; the buffer is left empty for the next
// check.
std::vector<Key> Drain() {
  std::vector<Key> keys;
  while (bios::PeekKey()) keys.push_back(bios::ReadKey());
  return keys;
}

// Lists are compared as text so that a failure prints the keys; a plain 'a' shows as "1E/61 ".
std::string Show(const std::vector<Key>& keys) {
  std::string s;
  char buf[16];
  for (const Key& k : keys) {
    std::snprintf(buf, sizeof buf, "%02X/%02X ", k.scan, k.ascii);
    s += buf;
  }
  return s;
}

class KeyboardInputTest : public testing_support::MachineTest {
 protected:
  // The text has to come between the press and EndOfEvents, as a host sends it, to be matched with
  // its key. The release 5 ms later comes well before any repeat.
  void Press(SDL_Scancode code, uint16_t mod, uint32_t ms, const char* text = nullptr) {
    input.KeyDown(code, mod, false, ms);
    if (text) input.Text(text, ms);
    input.KeyUp(code, ms + 5);
    input.EndOfEvents(ms + 5);
  }
  KeyboardInput input;
};

TEST_F(KeyboardInputTest, KeysGiveTheUsKeyboardsScanCodesAndAscii) {
  struct Case {
    SDL_Scancode code;
    uint16_t mod;
    Key key;
  } cases[] = {
      {SDL_SCANCODE_A, 0, {0x1E, 'a'}},
      {SDL_SCANCODE_A, KMOD_LSHIFT, {0x1E, 'A'}},
      {SDL_SCANCODE_A, KMOD_CAPS, {0x1E, 'A'}},
      {SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, {0x1E, 'a'}},
      {SDL_SCANCODE_1, KMOD_LSHIFT, {0x02, '!'}},
      {SDL_SCANCODE_RETURN, 0, {0x1C, 0x0D}},
      {SDL_SCANCODE_KP_ENTER, 0, {0x1C, 0x0D}},
      {SDL_SCANCODE_ESCAPE, 0, {0x01, 0x1B}},
      {SDL_SCANCODE_BACKSPACE, 0, {0x0E, 0x08}},
      {SDL_SCANCODE_TAB, KMOD_LSHIFT, {0x0F, 0x00}},
      {SDL_SCANCODE_SPACE, 0, {0x39, ' '}},
      {SDL_SCANCODE_UP, 0, {0x48, 0}},
      {SDL_SCANCODE_UP, KMOD_NUM | KMOD_LSHIFT, {0x48, 0}},  // grey arrows ignore Num Lock
      {SDL_SCANCODE_KP_8, 0, {0x48, 0}},
      {SDL_SCANCODE_KP_8, KMOD_NUM, {0x48, '8'}},
      {SDL_SCANCODE_PAGEDOWN, 0, {0x51, 0}},
      {SDL_SCANCODE_HOME, 0, {0x47, 0}},
      {SDL_SCANCODE_DELETE, KMOD_NUM, {0x53, 0}},
      {SDL_SCANCODE_KP_DIVIDE, 0, {0x35, '/'}},
      {SDL_SCANCODE_F1, 0, {0x3B, 0}},
      {SDL_SCANCODE_F8, 0, {0x42, 0}},
      {SDL_SCANCODE_F12, 0, {0x86, 0}},
      {SDL_SCANCODE_C, KMOD_LCTRL, {0x2E, 0x03}},
      {SDL_SCANCODE_X, KMOD_LALT, {0x2D, 0x00}},
  };
  for (const Case& c : cases) {
    // A new object for each case, since the keys are never released here and a held key would
    // carry over.
    KeyboardInput fresh;
    fresh.KeyDown(c.code, c.mod, false, 0);
    fresh.EndOfEvents(1);
    EXPECT_EQ(Show(Drain()), Show({c.key})) << SDL_GetScancodeName(c.code) << " mod " << c.mod;
  }
}

TEST_F(KeyboardInputTest, ModifierKeysAloneTypeNothing) {
  for (SDL_Scancode code : {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RCTRL, SDL_SCANCODE_LALT, SDL_SCANCODE_CAPSLOCK})
    Press(code, 0, 0);
  EXPECT_EQ(Show(Drain()), "");
}

// The ASCII half comes from the text and the scan half from the key: é gives byte 0x82 with the
// scan code of E, 0x12.
TEST_F(KeyboardInputTest, TheTextEventOfAKeyGivesItsCharacterOnceWithTheKeysScanCode) {
  Press(SDL_SCANCODE_A, 0, 0, "a");
  Press(SDL_SCANCODE_Q, KMOD_MODE, 10, "@");   // AltGr on a German layout
  Press(SDL_SCANCODE_E, 0, 20, "\xC3\xA9");    // é, on a French layout
  Press(SDL_SCANCODE_2, 0, 30, "\xE2\x82\xAC"); // €: code page 437 has none, nothing is typed
  Press(SDL_SCANCODE_C, KMOD_LCTRL, 40, "c");  // Ctrl and Alt keep the PC's keystroke
  Press(SDL_SCANCODE_X, KMOD_LALT, 50, "x");
  EXPECT_EQ(Show(Drain()), Show({{0x1E, 'a'}, {0x10, '@'}, {0x12, 0x82}, {0x2E, 0x03}, {0x2D, 0x00}}));
}

// Characters that a US keyboard has get that key's scan code, others get 0. The ☺ types nothing,
// although the code page has a glyph for it at 0x01.
TEST_F(KeyboardInputTest, TextWithoutAKeyArrivesAsItsCodePage437Byte) {
  input.Text("\xC3\xBC" "A\xE2\x98\xBA" "\xE2\x96\x88", 0);  // ü A ☺ █
  input.EndOfEvents(1);
  EXPECT_EQ(Show(Drain()), Show({{0x00, 0x81}, {0x1E, 'A'}, {0x00, 0xDB}}));
}

TEST_F(KeyboardInputTest, ADeadKeyTypesNothingOnceTheHostSendsText) {
  Press(SDL_SCANCODE_GRAVE, 0, 0);  // before any text: the host may send none, so the key counts
  Press(SDL_SCANCODE_B, 0, 10, "b");
  // Text has arrived by now, so a key without any is taken as a dead key and dropped. The à that
  // follows comes with the scan code of A.
  Press(SDL_SCANCODE_GRAVE, 0, 20);
  Press(SDL_SCANCODE_A, 0, 30, "\xC3\xA0");  // à
  EXPECT_EQ(Show(Drain()), Show({{0x29, '`'}, {0x30, 'b'}, {0x1E, 0x85}}));
}

// The first repeat comes 500 ms after the press, so 1499 has only the press itself and 1500 one
// more key. Later ones follow about 91.7 ms apart.
TEST_F(KeyboardInputTest, AHeldKeyRepeatsAtTheBiosRateAndStopsOnRelease) {
  input.KeyDown(SDL_SCANCODE_DOWN, 0, false, 1000);
  input.EndOfEvents(1499);
  EXPECT_EQ(Drain().size(), 1u);
  input.EndOfEvents(1500);
  EXPECT_EQ(Drain().size(), 1u);
  // The host's own repeats, faster than the PC's, are ignored with their text.
  for (uint32_t t = 1530; t < 2000; t += 30) {
    input.KeyDown(SDL_SCANCODE_DOWN, 0, true, t);
    input.Text("x", t);
  }
  input.KeyUp(SDL_SCANCODE_DOWN, 2000);  // repeats at 1591.7, 1683.5, 1775.2, 1867, 1958.7
  // Nothing may be added after the release at 2000, however late the events end.
  input.EndOfEvents(5000);
  std::vector<Key> keys = Drain();
  EXPECT_EQ(keys.size(), 5u);
  for (const Key& k : keys) EXPECT_EQ(k, (Key{0x50, 0}));
}

// The second press starts the delay anew: 300 + 500 = 800, so by 850 A has repeated once, and
// DOWN, due at 500, not at all.
TEST_F(KeyboardInputTest, OnlyTheKeyPressedLastRepeats) {
  input.KeyDown(SDL_SCANCODE_DOWN, 0, false, 0);
  input.KeyDown(SDL_SCANCODE_A, 0, false, 300);
  input.Text("a", 300);
  input.KeyUp(SDL_SCANCODE_DOWN, 700);  // letting go of the older key changes nothing
  input.EndOfEvents(850);
  EXPECT_EQ(Show(Drain()), Show({{0x50, 0}, {0x1E, 'a'}, {0x1E, 'a'}}));
  // Losing the focus has to end the repeat, because the release of the key may go to another
  // window.
  input.FocusLost();
  input.EndOfEvents(3000);
  EXPECT_EQ(Show(Drain()), "");
}

TEST_F(KeyboardInputTest, RepeatsBeyondAFullBufferAreDropped) {
  input.KeyDown(SDL_SCANCODE_SPACE, 0, false, 0);
  input.Text(" ", 0);
  // A minute would bring about 650 repeats, but the BIOS ring of 16 slots keeps one free and holds
  // 15.
  input.EndOfEvents(60'000);
  EXPECT_EQ(Drain().size(), 15u);
}

}  // namespace
}  // namespace sdl
