/*
 * Turns SDL key, text and wheel events into BIOS keystrokes for host::PressKey. A key press first
 * waits in pending_, because the character that the host's layout makes of it comes as a separate
 * text event. Text settles it with that character; the other events settle it through
 * FinishPending. The keystroke then goes to held_, from which RepeatUntil makes the repeats up to
 * the time of the event at hand.
 */
#include "platform/display/sdl/detail/keyboard_input.h"

#include <array>

#include "platform/bios/key_names.h"
#include "platform/bios/scan_codes.h"
#include "platform/display/common/typed_text.h"
#include "platform/display/common/wheel_keys.h"
#include "platform/display/sdl/detail/pc_scancodes.h"
#include "platform/pc/host_keys.h"

namespace sdl {
namespace {

// Grey keys drop Shift and Num Lock here, so a grey arrow stays an arrow whatever their state.
bios::Modifiers ModifiersFor(uint16_t modifiers, bool grey) {
  bios::Modifiers m;
  m.shift = !grey && (modifiers & KMOD_SHIFT);
  m.ctrl = modifiers & KMOD_CTRL;
  m.alt = modifiers & KMOD_ALT;
  m.capsLock = modifiers & KMOD_CAPS;
  m.numLock = !grey && (modifiers & KMOD_NUM);
  return m;
}

bool Printable(uint8_t ascii) { return ascii >= 0x20 && ascii < 0x7F; }

// The scan code of the US key that types this ASCII character; 0 (as for a character entered on
// the keypad with Alt) when no key types it.
uint8_t ScanTyping(uint8_t ascii) {
  static const std::array<uint8_t, 128> scans = [] {
    std::array<uint8_t, 128> table{};
    // The pass without Shift runs first and a filled slot is kept, so a character that several
    // keys type gets an unshifted key where there is one.
    for (bool shift : {false, true})
      for (int scan = bios::scan::kEsc; scan <= bios::scan::kF12; ++scan) {
        bios::Modifiers m;
        m.shift = shift;
        auto key = bios::KeystrokeFor(uint8_t(scan), m);
        if (key && key->ascii < 128 && table[key->ascii] == 0) table[key->ascii] = uint8_t(scan);
      }
    return table;
  }();
  return ascii < 128 ? scans[ascii] : 0;
}

}  // namespace

void KeyboardInput::KeyDown(SDL_Scancode code, uint16_t modifiers, bool hostRepeat, uint32_t ms) {
  FinishPending();
  RepeatUntil(ms);
  if (hostRepeat) {
    // The host's repeat brings a text event of its own, which would type the character a second
    // time beside our repeat.
    swallowText_ = true;
    return;
  }
  swallowText_ = false;
  held_.reset();  // as on a PC, only the key pressed last repeats
  auto pc = PcKeyFor(code);
  if (!pc) return;
  auto key = bios::KeystrokeFor(pc->scan, ModifiersFor(modifiers, pc->grey));
  if (!key) return;
  pending_ = Pending{code, *key, ms, !(modifiers & (KMOD_CTRL | KMOD_ALT))};
}

void KeyboardInput::KeyUp(SDL_Scancode code, uint32_t ms) {
  FinishPending();
  RepeatUntil(ms);
  if (held_ && held_->code == code) held_.reset();
}

void KeyboardInput::Text(std::string_view utf8, uint32_t ms) {
  RepeatUntil(ms);
  textSeen_ = true;
  std::vector<char32_t> characters = cp437::DecodeUtf8(utf8);
  if (pending_) {
    Pending pending = *pending_;
    pending_.reset();
    if (!pending.textReplaces || characters.empty()) {
      Commit(pending, pending.key);
      return;
    }
    // The first character replaces the key's ASCII value but keeps its scan code: on a German
    // layout the key in the US Y position gives Y's scan code with a z.
    auto byte = cp437::Cp437ForTyped(characters[0]);
    Commit(pending, byte ? std::optional(bios::Key{pending.key.scan, *byte}) : std::nullopt);
    for (size_t i = 1; i < characters.size(); ++i) TypeCharacter(characters[i]);
    return;
  }
  if (swallowText_) return;
  for (char32_t c : characters) TypeCharacter(c);
}

void KeyboardInput::Wheel(int notches, uint32_t ms) {
  FinishPending();
  RepeatUntil(ms);
  for (bios::Key key : display::WheelKeys(notches)) host::PressKey(key);
}

void KeyboardInput::EndOfEvents(uint32_t ms) {
  FinishPending();
  RepeatUntil(ms);
  swallowText_ = false;
}

void KeyboardInput::FocusLost() {
  FinishPending();
  held_.reset();
}

void KeyboardInput::Commit(const Pending& pending, std::optional<bios::Key> typed) {
  // A character without a code page 437 byte types nothing and leaves nothing to repeat.
  if (!typed) return;
  host::PressKey(*typed);
  held_ = Held{pending.code, *typed, pending.ms + kTypematicDelayMs};
}

void KeyboardInput::FinishPending() {
  if (!pending_) return;
  Pending pending = *pending_;
  pending_.reset();
  // A character key that brought no text, where the host does send text, is a dead key or the
  // start of a compose sequence: the character comes with a later key.
  if (textSeen_ && pending.textReplaces && Printable(pending.key.ascii)) return;
  Commit(pending, pending.key);
}

void KeyboardInput::RepeatUntil(uint32_t ms) {
  if (!held_) return;
  // A key pressed at 1000 ms is next due at 1500 and then at about 1592, so a call with 1600
  // presses it twice. Adding the period to the due time, not to ms, keeps the rate even when calls
  // come late.
  while (held_->nextMs <= ms) {
    host::PressKey(held_->key);
    held_->nextMs += kTypematicPeriodMs;
  }
}

void KeyboardInput::TypeCharacter(char32_t character) {
  if (auto byte = cp437::Cp437ForTyped(character)) host::PressKey({ScanTyping(*byte), *byte});
}

}  // namespace sdl
