#pragma once
// The machine that the three renderers share: a byte's dispatch by parse state, the collection
// of ESC [ sequences, the swallowing of ANSI music and the collection of Avatar operands.
// A renderer is a struct of static members:
//   InterpreterState& State()  (musicState and the Avatar fields);
//   int16_t& ParseState();  CsiParameterSet& Csi();
//   void TextByte(uint8_t);  bool CsiFinal(uint8_t)  (false: no final of this renderer);
//   kAvatar, and with it AvatarCommand(uint8_t) for the ^V commands without operands
//   (2-7, 14) and AvatarComplete(int16_t command) once a command's operands are in.
// The three renderers share the one state in `interp`; a renderer that only follows the codes
// of bytes that another one draws keeps a state of its own.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "viewer/core/avatar_codes.h"
#include "viewer/core/csi_parameters.h"
#include "viewer/core/interpreter.h"

namespace byte_dispatcher {

// The tone of byte 7.
void SoundBell();

inline void BeginEscape(InterpreterState& s, int16_t& parseState) {
  parseState = parse_state::kAfterEscape;
  s.avtState = avt_state::kNone;
}

inline void BeginAvatarCommand(InterpreterState& s) {
  s.avtState = avt_state::kCommandAwaited;
  s.avtOperands.clear();
  s.parseState = parse_state::kCollecting;
}

inline void BeginCharacterRepeat(InterpreterState& s) {
  s.avtState = 2;  // the character and the count
  s.avtOperands.clear();
  s.avtCommand = avatar::kCharacterRepeat;
  s.parseState = parse_state::kCollecting;
}

// The bytes that the text state of a renderer reading Avatar acts on; it draws every other one.
constexpr bool ActsInText(uint8_t b) {
  switch (b) {
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
    case 13:
    case avatar::kCommandIntroducer:
    case avatar::kRepeatIntroducer:
    case 27:
      return true;
    default:
      return false;
  }
}

// Bytes 22, 25 and 27 of the text state open an Avatar command, a character repeat and an escape
// sequence in the renderers that read Avatar: whether `b` was one of them.
inline bool BeginAvatarOrEscape(InterpreterState& s, uint8_t b) {
  switch (b) {
    case avatar::kCommandIntroducer:
      BeginAvatarCommand(s);
      return true;
    case avatar::kRepeatIntroducer:
      BeginCharacterRepeat(s);
      return true;
    case 27:
      BeginEscape(s, s.parseState);
      return true;
    default:
      return false;
  }
}

// Operand bytes of each ^V command: -1 acts at once, 0 is no command at all.
constexpr std::array<int8_t, 26> kAvatarOperands = [] {
  using namespace avatar;
  std::array<int8_t, 26> operands{};
  for (uint8_t c : {kBlinkOn, kCursorUp, kCursorDown, kCursorLeft, kCursorRight, kClearToEndOfLine, kInsertModeOn,
                    kDeleteCharacter})
    operands[c] = -1;
  operands[kSetAttribute] = 1;
  operands[kMoveCursor] = 2;
  operands[kScrollAreaUp] = operands[kScrollAreaDown] = 5;
  operands[kClearArea] = 3;
  operands[kInitialiseArea] = 4;
  operands[kPatternRepeat] = 1;
  return operands;
}();

// Whether the next byte belongs to an Avatar code (see InsideAvatarCode in interpreter.h).
inline bool InsideAvatarCode(const InterpreterState& s) {
  return s.parseState == parse_state::kCollecting && s.musicState == music_state::kNone &&
         s.avtState != avt_state::kNone;
}

// Operand `index` (0-based) of the command that the interpreter just completed.
inline uint8_t AvatarOperand(int index) {
  return index < int(interp.avtOperands.size()) ? uint8_t(interp.avtOperands[size_t(index)]) : 0;
}

template <typename Renderer>
void AvatarCommandByte(uint8_t c) {
  InterpreterState& s = Renderer::State();
  s.avtState = avt_state::kNone;
  int operands = c < kAvatarOperands.size() ? kAvatarOperands[c] : 0;
  if (operands == 0) {
    Renderer::ParseState() = parse_state::kText;
    Renderer::TextByte(c);
    return;
  }
  if (c != avatar::kPatternRepeat) s.insertMode = c == avatar::kInsertModeOn ? -1 : 0;
  if (operands > 0) {
    s.avtState = int16_t(operands);
    s.avtCommand = c;
    return;
  }
  Renderer::ParseState() = parse_state::kText;
  if (c != avatar::kInsertModeOn) Renderer::AvatarCommand(c);
}

// The operands are all in: the command completes, or its next step begins.
template <typename Renderer>
void AvatarOperandsIn() {
  InterpreterState& s = Renderer::State();
  s.avtState = avt_state::kNone;
  int16_t command = s.avtCommand;
  if (command == avatar::kPatternRepeat) {
    s.avtState = uint8_t(s.avtOperands[0]);
    s.avtOperands.clear();
    s.avtCommand = avatar::kPatternBody;
    // A pattern of length 0 is an empty pattern: the next byte is its count.
    if (s.avtState == 0) {
      s.avtPattern.clear();
      s.avtState = 1;
      s.avtCommand = avatar::kPatternCount;
    }
  } else if (command == avatar::kPatternBody) {
    s.avtPattern = s.avtOperands;
    s.avtOperands.clear();
    s.avtState = 1;
    s.avtCommand = avatar::kPatternCount;
  } else {
    Renderer::ParseState() = parse_state::kText;
    Renderer::AvatarComplete(command);
  }
}

template <typename Renderer>
void AvatarOperandByte(uint8_t b) {
  InterpreterState& s = Renderer::State();
  s.avtOperands.push_back(char(b));
  if (int(s.avtOperands.size()) >= s.avtState) AvatarOperandsIn<Renderer>();
}

// The operand bytes at the start of `text` that the pending Avatar step awaits (a pattern's
// body among them), taken in one go exactly as Dispatch takes them one by one: how many (0 when
// no operand is awaited).
template <typename Renderer>
size_t TakeAvatarOperands(std::string_view text) {
  InterpreterState& s = Renderer::State();
  if (s.avtState <= avt_state::kNone) return 0;
  size_t awaited = size_t(s.avtState) - std::min(s.avtOperands.size(), size_t(s.avtState));
  size_t n = std::min(text.size(), std::max<size_t>(awaited, 1));
  s.avtOperands.append(text.data(), n);
  if (s.avtOperands.size() >= size_t(s.avtState)) AvatarOperandsIn<Renderer>();
  return n;
}

template <typename Renderer>
void MusicByte(uint8_t b) {
  int16_t& musicState = Renderer::State().musicState;
  if (musicState == music_state::kAfterM) {
    if (b == 'F') {
      musicState = music_state::kSwallowing;
      return;
    }
    musicState = music_state::kNone;
    Renderer::ParseState() = parse_state::kText;
    Renderer::TextByte(b);
    return;
  }
  if (b == 14) {
    musicState = music_state::kNone;
    Renderer::ParseState() = parse_state::kText;
  } else if (b == 27) {
    musicState = music_state::kNone;
    Renderer::TextByte(b);
  }
}

// A byte of a sequence that is not one of its parameters: M opens music; a final acts and ends
// the sequence; anything else cancels it and is handled as text.
template <typename Renderer>
void EndCsi(uint8_t b) {
  if (b == 'M') {
    Renderer::State().musicState = music_state::kAfterM;
    return;
  }
  Renderer::ParseState() = parse_state::kText;
  bool digit = b >= '0' && b <= '9';
  if (digit || !Renderer::CsiFinal(b)) Renderer::TextByte(b);
}

template <typename Renderer>
void CsiByte(uint8_t b) {
  if (CollectCsiByte(ProgressOf(Renderer::Csi()), b)) return;
  EndCsi<Renderer>(b);
}

template <typename Renderer>
void OpenCsi() {
  Renderer::ParseState() = parse_state::kCollecting;
  StartCsi(Renderer::Csi());
}

// Whether Dispatch hands the next byte to CsiByte.
template <typename Renderer>
bool CollectingCsi() {
  const InterpreterState& s = Renderer::State();
  if (Renderer::ParseState() != parse_state::kCollecting || s.musicState > music_state::kNone) return false;
  if constexpr (Renderer::kAvatar) return s.avtState != avt_state::kCommandAwaited && s.avtState <= avt_state::kNone;
  return true;
}

// The bytes at the start of `text` that continue an ESC [ sequence, from its '[' to its final,
// taken in one go exactly as Dispatch takes them one by one: how many there were (0 for none).
template <typename Renderer>
size_t TakeCsi(std::string_view text) {
  size_t n = 0;
  if (Renderer::ParseState() == parse_state::kAfterEscape) {
    if (text.empty() || text[0] != '[') return 0;
    OpenCsi<Renderer>();
    n = 1;
  }
  if (!CollectingCsi<Renderer>()) return n;
  n += CollectCsiBytes(Renderer::Csi(), text.substr(n));
  if (n < text.size()) EndCsi<Renderer>(uint8_t(text[n++]));
  return n;
}

template <typename Renderer>
void Dispatch(uint8_t b) {
  int16_t& parseState = Renderer::ParseState();
  if (parseState == parse_state::kText) return Renderer::TextByte(b);
  if (parseState == parse_state::kAfterEscape) {
    if (b == '[') {
      OpenCsi<Renderer>();
    } else {
      parseState = parse_state::kText;
      Renderer::TextByte(b);
    }
    return;
  }
  const InterpreterState& s = Renderer::State();
  if (s.musicState > music_state::kNone) return MusicByte<Renderer>(b);
  if constexpr (Renderer::kAvatar) {
    if (s.avtState == avt_state::kCommandAwaited) return AvatarCommandByte<Renderer>(b);
    if (s.avtState > avt_state::kNone) return AvatarOperandByte<Renderer>(b);
  }
  CsiByte<Renderer>(b);
}

}  // namespace byte_dispatcher
