#include "platform/display/tty/detail/key_decoder.h"

#include <charconv>
#include <optional>
#include <span>

#include "platform/bios/key_names.h"
#include "platform/bios/scan_codes.h"
#include "platform/display/common/typed_text.h"
#include "platform/display/tty/detail/image_protocols.h"

namespace tty {
namespace {

namespace scan = bios::scan;

constexpr char kEsc = 0x1B;
// A sequence longer than this without its final byte is garbage, not a key still arriving.
constexpr size_t kLongestSequence = 32;

struct Numbered {
  int number;
  uint8_t scan;
};
// CSI n ~ (xterm, VT220, rxvt's 7 and 8).
constexpr Numbered kTildeKeys[] = {
    {1, scan::kHome}, {2, scan::kIns},  {3, scan::kDel},  {4, scan::kEnd},   {5, scan::kPgUp},
    {6, scan::kPgDn}, {7, scan::kHome}, {8, scan::kEnd},  {11, scan::kF1},   {12, scan::kF2},
    {13, scan::kF3},  {14, scan::kF4},  {15, scan::kF5},  {17, scan::kF6},   {18, scan::kF7},
    {19, scan::kF8},  {20, scan::kF9},  {21, scan::kF10}, {23, scan::kF11},  {24, scan::kF12},
};

struct Lettered {
  char final;
  uint8_t scan;
};
// CSI and SS3 with a letter: cursor keys in normal and application mode, F1..F4.
constexpr Lettered kLetterKeys[] = {
    {'A', scan::kUp},   {'B', scan::kDown}, {'C', scan::kRight}, {'D', scan::kLeft}, {'E', scan::kKeypad5},
    {'H', scan::kHome}, {'F', scan::kEnd},  {'P', scan::kF1},    {'Q', scan::kF2},   {'R', scan::kF3},
    {'S', scan::kF4},
};
// The Linux console's F1..F5: ESC [ [ A..E.
constexpr Lettered kConsoleKeys[] = {
    {'A', scan::kF1}, {'B', scan::kF2}, {'C', scan::kF3}, {'D', scan::kF4}, {'E', scan::kF5},
};

std::optional<uint8_t> Find(std::span<const Numbered> table, int number) {
  for (const Numbered& entry : table)
    if (entry.number == number) return entry.scan;
  return std::nullopt;
}

std::optional<uint8_t> Find(std::span<const Lettered> table, char final) {
  for (const Lettered& entry : table)
    if (entry.final == final) return entry.scan;
  return std::nullopt;
}

// The keys of the enhanced keyboard beside the typewriter keys: Shift does not turn them into digits.
bool Grey(uint8_t code) {
  return code >= scan::kHome && code <= scan::kDel && code != scan::kKeypad5 && code != scan::kKeypadMinus &&
         code != scan::kKeypadPlus;
}

// xterm's modifier parameter: 1 + shift 1, alt 2, ctrl 4, meta 8 (meta taken as Alt).
bios::Modifiers FromParameter(int value) {
  int bits = value > 1 ? value - 1 : 0;
  bios::Modifiers m;
  m.shift = bits & 1;
  m.alt = bits & (2 | 8);
  m.ctrl = bits & 4;
  return m;
}

void AddKey(uint8_t scan, bios::Modifiers m, std::vector<InputEvent>& out) {
  if (Grey(scan)) m.shift = false;
  if (auto key = bios::KeystrokeFor(scan, m)) out.push_back({InputEvent::Key, *key});
}

// The numbers of a parameter string "1;5" (a sub-parameter after ':' is left out; empty is 0).
std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers;
  size_t at = 0;
  for (;;) {
    size_t end = parameters.find(';', at);
    std::string_view field = parameters.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    field = field.substr(0, field.find(':'));
    int value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    numbers.push_back(value);
    if (end == std::string_view::npos) return numbers;
    at = end + 1;
  }
}

// A mouse report: the button code's low bits name the button (3: a release of the X10 form,
// which does not say which), 32 a move, 64 the wheel; column and row count from 1.
void AddMouse(int code, int column, int row, bool press, std::vector<InputEvent>& out) {
  if (column < 1 || row < 1) return;
  out.push_back({InputEvent::PointerMove, {}, column - 1, row - 1});
  constexpr int kMotion = 32, kWheel = 64;
  // Wheel buttons 64 and 65 (up and down) come as presses only; 66 and 67 are a sideways wheel.
  if ((code & kWheel) && !(code & kMotion) && press && (code & 3) < 2)
    out.push_back({InputEvent::Wheel, {}, column - 1, row - 1, 0, false, (code & 1) ? -1 : 1});
  if (code & (kMotion | kWheel)) return;
  int button = code & 3;
  if (button == 3) {
    for (int released : {0, 1}) out.push_back({InputEvent::Button, {}, column - 1, row - 1, released, false});
  } else if (button != 1) {  // 1 is the middle button; the PC mouse has two
    out.push_back({InputEvent::Button, {}, column - 1, row - 1, button == 0 ? 0 : 1, press});
  }
}

// ESC [ < button ; column ; row M (press) or m (release).
void AddSgrMouse(std::string_view parameters, char final, std::vector<InputEvent>& out) {
  std::vector<int> n = Numbers(parameters);
  if (n.size() == 3) AddMouse(n[0], n[1], n[2], final == 'M', out);
}

void AddCsi(std::string_view parameters, char final, std::vector<InputEvent>& out) {
  if (!parameters.empty() && parameters[0] == '<') {
    if (final == 'M' || final == 'm') AddSgrMouse(parameters.substr(1), final, out);
    return;
  }
  if (final == 'c' && RepliesSixel(parameters)) {
    out.push_back({InputEvent::SixelGraphics});
    return;
  }
  if (!parameters.empty() && (parameters[0] < '0' || parameters[0] > ';')) return;  // other replies
  std::vector<int> n = Numbers(parameters);
  bios::Modifiers m = FromParameter(n.size() > 1 ? n[1] : 0);
  if (final == '~') {
    if (auto scan = Find(kTildeKeys, n[0])) AddKey(*scan, m, out);
  } else if (final == 'Z') {
    m.shift = true;
    AddKey(scan::kTab, m, out);
  } else if (auto scan = Find(kLetterKeys, final)) {
    AddKey(*scan, m, out);
  }
}

// What a byte other than Esc types, by itself or with Alt (Esc before it).
void AddByte(uint8_t byte, bool alt, std::vector<InputEvent>& out) {
  struct Control {
    uint8_t byte, scan;
  };
  // Control bytes that are keys of their own, or Ctrl with a key other than a letter.
  static constexpr Control kControls[] = {
      {0x00, scan::k2},            {0x08, scan::kBackspace},    {0x09, scan::kTab},          {0x0D, scan::kEnter},
      {0x7F, scan::kBackspace},    {0x1C, scan::kBackslash},    {0x1D, scan::kRightBracket}, {0x1E, scan::k6},
      {0x1F, scan::kMinus},
  };
  bios::Modifiers m;
  m.alt = alt;
  if (byte == 0x0C && !alt) {
    out.push_back({InputEvent::Redraw});
    return;
  }
  for (const Control& control : kControls)
    if (control.byte == byte) {
      bool ownKey = control.scan == scan::kBackspace || control.scan == scan::kTab || control.scan == scan::kEnter;
      m.ctrl = !ownKey;
      AddKey(control.scan, m, out);
      return;
    }
  if (byte < 0x20) {
    m.ctrl = true;
    if (auto letter = bios::KeyByName(std::string(1, char('a' + byte - 1)))) AddKey(letter->scan, m, out);
    return;
  }
  auto key = bios::KeyByName(std::string(1, char(byte)));
  if (!key) return;
  if (alt)
    AddKey(key->scan, m, out);
  else
    out.push_back({InputEvent::Key, *key});
}

int Utf8Length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes the key at the start of `s`: the bytes it took, 0 when it is not complete yet.
size_t DecodeOne(std::string_view s, std::vector<InputEvent>& out) {
  uint8_t first = uint8_t(s[0]);
  if (first >= 0x80) {
    int length = Utf8Length(first);
    if (length == 0) return 1;  // a stray byte
    for (size_t i = 1; i < size_t(length); ++i) {
      if (i == s.size()) return 0;
      if ((uint8_t(s[i]) & 0xC0) != 0x80) return 1;  // cut off: the lead byte goes, the rest stands
    }
    std::vector<char32_t> decoded = cp437::DecodeUtf8(s.substr(0, size_t(length)));
    if (decoded.size() != 1) return 1;
    if (auto byte = cp437::Cp437ForTyped(decoded[0])) out.push_back({InputEvent::Key, {0, *byte}});
    return size_t(length);
  }
  if (first != uint8_t(kEsc)) {
    AddByte(first, false, out);
    return 1;
  }
  if (s.size() < 2) return 0;
  char second = s[1];
  if (second == kEsc || uint8_t(second) >= 0x80) {
    AddKey(scan::kEsc, {}, out);
    return 1;
  }
  if (second == '[') {
    if (s.size() < 3) return 0;
    if (s[2] == '[') {  // the Linux console's function keys
      if (s.size() < 4) return 0;
      if (auto scan = Find(kConsoleKeys, s[3])) AddKey(*scan, {}, out);
      return 4;
    }
    size_t at = 2;
    while (at < s.size() && s[at] >= 0x30 && s[at] <= 0x3F) ++at;
    size_t parametersEnd = at;
    while (at < s.size() && s[at] >= 0x20 && s[at] <= 0x2F) ++at;
    if (at == s.size()) return s.size() > kLongestSequence ? s.size() : 0;
    if (s[at] < 0x40 || s[at] > 0x7E) return at;  // broken off: drop what came of it
    if (at == 2 && s[at] == 'M') {  // a terminal without the SGR form: three bytes, each 32 more
      if (s.size() < 6) return 0;
      AddMouse(uint8_t(s[3]) - 32, uint8_t(s[4]) - 32, uint8_t(s[5]) - 32, true, out);
      return 6;
    }
    if (parametersEnd == at) AddCsi(s.substr(2, parametersEnd - 2), s[at], out);
    return at + 1;
  }
  if (second == 'O') {
    size_t at = 2;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
    if (at == s.size()) return s.size() > kLongestSequence ? s.size() : 0;
    if (auto scan = Find(kLetterKeys, s[at])) {
      AddKey(*scan, FromParameter(at > 2 ? s[at - 1] - '0' : 0), out);
      return at + 1;
    }
    if (at == 2 && !(s[2] >= 0x40 && s[2] <= 0x7E)) {  // Alt+O, then whatever comes next
      AddByte('O', true, out);
      return 2;
    }
    return at + 1;  // an SS3 key we do not know
  }
  AddByte(uint8_t(second), true, out);
  return 2;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, std::vector<InputEvent>& out) {
  pending_.append(bytes);
  std::string_view rest = pending_;
  while (!rest.empty()) {
    size_t taken = DecodeOne(rest, out);
    if (taken == 0) break;
    rest.remove_prefix(taken);
  }
  pending_.erase(0, pending_.size() - rest.size());
}

void KeyDecoder::Flush(std::vector<InputEvent>& out) {
  if (pending_ == "\x1b")
    AddKey(scan::kEsc, {}, out);
  else if (pending_ == "\x1b[" || pending_ == "\x1bO")
    AddByte(uint8_t(pending_[1]), true, out);
  pending_.clear();
}

}  // namespace tty
