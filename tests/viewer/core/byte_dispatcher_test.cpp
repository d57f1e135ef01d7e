// The machine the renderers share, seen through a renderer that draws nothing: it writes down
// each call the dispatcher makes of it, so a case reads as bytes in and calls out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/core/byte_dispatcher.h"
#include "viewer/core/interpreter.h"

namespace {

using namespace std::string_literals;
using Calls = std::vector<std::string>;

// Three chars hold the two digits and the terminator, since a uint8_t never needs more than ff.
std::string Hex(uint8_t b) {
  char text[3];
  std::snprintf(text, sizeof text, "%02x", b);
  return text;
}

std::string HexBytes(std::string_view bytes) {
  std::string text;
  for (char c : bytes) text += (text.empty() ? "" : " ") + Hex(uint8_t(c));
  return text;
}

// With kAvatar, the screen interpreter's machine; without, the 640x480 renderer's, which reads
// no Avatar codes. ESC, ^V and ^Y in text open their codes as the real renderers' text handlers do.
template <bool kReadsAvatar>
struct Recorder {
  static constexpr bool kAvatar = kReadsAvatar;
  // The statics belong to each instantiation, so Recorder<true> and Recorder<false> keep separate
  // states and call lists.
  static inline InterpreterState state{};
  static inline Calls calls;

  static InterpreterState& State() { return state; }
  static int16_t& ParseState() { return state.parseState; }
  static CsiParameterSet& Csi() { return state.csi; }

  static void TextByte(uint8_t b) {
    // The byte is written down before it can open a code, so each ESC, ^V or ^Y that reaches this
    // handler shows up as a text call ahead of whatever its sequence yields.
    calls.push_back("text " + Hex(b));
    if constexpr (kAvatar) {
      byte_dispatcher::BeginAvatarOrEscape(state, b);
    } else if (b == 27) {
      byte_dispatcher::BeginEscape(state, state.parseState);
    }
  }
  // H and m are this renderer's finals, written down with the parameters they were given.
  static bool CsiFinal(uint8_t b) {
    // Refusing a final makes the dispatcher pass the byte on as text: ESC [ 2 x ends as "text 78".
    if (b != 'H' && b != 'm') return false;
    // No semicolon follows the last parameter, so it is still being collected when the final
    // arrives and has to be stored here. Without this, ESC [ 1 ; 31 m would be written down with
    // the 1 alone.
    StoreCsiValue(ProgressOf(state.csi));
    std::string call = "csi "s + char(b);
    for (int16_t i = 0; i < state.csi.csiCount; ++i) call += (i ? ";" : " ") + std::to_string(state.csi.csiParams[i]);
    calls.push_back(call);
    return true;
  }
  static void AvatarCommand(uint8_t c) { calls.push_back("avatar " + Hex(c)); }
  static void AvatarComplete(int16_t command) {
    std::string call = "complete " + std::to_string(command) + ": " + HexBytes(state.avtOperands);
    // For a pattern repeat the operands hold only the count. The pattern is kept apart in
    // avtPattern, so ^V ^Y 02 a b 03 reads "03 pattern 'ab'".
    if (command == avatar::kPatternCount) call += " pattern '" + state.avtPattern + "'";
    calls.push_back(call);
  }

  static void Reset() {
    state = InterpreterState{};
    calls.clear();
  }
};

template <typename Renderer>
Calls ByteByByte(std::string_view bytes) {
  // State and calls are static and outlive a run, so each run starts by clearing them. They stay
  // readable after it returns, which the carry-over test relies on.
  Renderer::Reset();
  for (char c : bytes) byte_dispatcher::Dispatch<Renderer>(uint8_t(c));
  return Renderer::calls;
}

// As RenderString takes a text: the rest of an open sequence in one go, every other byte alone.
template <typename Renderer>
Calls SequencesInOneGo(std::string_view bytes) {
  Renderer::Reset();
  while (!bytes.empty()) {
    // TakeCsi is tried only while a sequence is open. A result of 0 means it took nothing, and the
    // byte then goes through Dispatch alone, so every turn of the loop consumes at least one byte.
    size_t taken = Renderer::ParseState() != parse_state::kText ? byte_dispatcher::TakeCsi<Renderer>(bytes) : 0;
    if (taken == 0) {
      byte_dispatcher::Dispatch<Renderer>(uint8_t(bytes.front()));
      taken = 1;
    }
    bytes.remove_prefix(taken);
  }
  return Renderer::calls;
}

// One input with the calls it must give, whichever of the two feeding ways is used; `what` names
// the case in a failure.
struct Case {
  const char* what;
  std::string bytes;
  Calls calls;
};

// Literals are split after an escape such as "\x1b" "B" because a hex escape runs on over every
// hex digit that follows. In the 199 case the digits 1, 9, 9 are collected, the 0 then cancels the
// sequence and is text (30), and so the m is text too (6d).
const Case kAnsiCases[] = {
    {"text, and an escape that opens no sequence", "A\x1b" "B", {"text 41", "text 1b", "text 42"}},
    {"a sequence and its parameters", "\x1b[1;31m", {"text 1b", "csi m 1;31"}},
    {"no parameters", "\x1b[m", {"text 1b", "csi m"}},
    {"an empty parameter is not stored", "\x1b[;5H", {"text 1b", "csi H 5"}},
    {"ten parameters kept, the rest dropped", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12m",
     {"text 1b", "csi m 1;2;3;4;5;6;7;8;9;10"}},
    {"a byte that is no final cancels and is text", "\x1b[?7h", {"text 1b", "text 3f", "text 37", "text 68"}},
    {"a final the renderer lacks is text", "\x1b[2x", {"text 1b", "text 78"}},
    {"a digit on 199 cancels and is text", "\x1b[1990m", {"text 1b", "text 30", "text 6d"}},
    {"an escape inside a sequence opens the next", "\x1b[1\x1b[2m", {"text 1b", "text 1b", "csi m 2"}},
    {"music swallowed up to ^N", "\x1b[MFa;1\x0eZ", {"text 1b", "text 5a"}},
    {"music ended by an escape, which opens a sequence", "\x1b[MFab\x1b[1m", {"text 1b", "text 1b", "csi m 1"}},
    {"M without F: the sequence and the M vanish", "\x1b[2MZ", {"text 1b", "text 5a"}},
};

// The number after "complete" is the command handed to AvatarComplete: ^Y * 05 arrives as command
// 26 with operands 2a 05. The case with a zero length byte needs the s suffix, as a plain literal
// would be cut at its first NUL.
const Case kAvatarCases[] = {
    {"^V command without operands", "\x16\x03", {"text 16", "avatar 03"}},
    {"^V command with operands, an escape among them", "\x16\x08\x1b\x05", {"text 16", "complete 8: 1b 05"}},
    {"^V ^I only switches insert mode on", "\x16\x09", {"text 16"}},
    {"^V before no command is text", "\x16x", {"text 16", "text 78"}},
    {"^Y: a character and a count", "\x19*\x05", {"text 19", "complete 26: 2a 05"}},
    {"^V ^Y: length, pattern, count", "\x16\x19\x02" "ab\x03", {"text 16", "complete 28: 03 pattern 'ab'"}},
    {"^V ^Y of length 0: the count follows", "\x16\x19\x00\x04"s, {"text 16", "complete 28: 04 pattern ''"}},
    {"^V ends an open sequence", "\x1b[1;3\x16\x01\x0f", {"text 1b", "text 16", "complete 1: 0f"}},
    {"no Avatar code inside music", "\x1b[MF\x16\x01\x0e", {"text 1b"}},
};

template <typename Renderer>
void ExpectCalls(const Case& c) {
  SCOPED_TRACE(c.what);
  // Both feeding ways must give the same calls, so a shortcut in TakeCsi that strays from Dispatch
  // fails here.
  EXPECT_EQ(ByteByByte<Renderer>(c.bytes), c.calls);
  EXPECT_EQ(SequencesInOneGo<Renderer>(c.bytes), c.calls);
}

TEST(ByteDispatcher, AnsiBytesGiveTheirCalls) {
  for (const Case& c : kAnsiCases) {
    // These inputs hold no Avatar introducers, so both machines must answer them alike.
    ExpectCalls<Recorder<true>>(c);
    ExpectCalls<Recorder<false>>(c);
  }
}

TEST(ByteDispatcher, AvatarBytesGiveTheirCalls) {
  for (const Case& c : kAvatarCases) ExpectCalls<Recorder<true>>(c);
}

TEST(ByteDispatcher, ARendererWithoutAvatarTakesItsCodesAsText) {
  EXPECT_EQ(ByteByByte<Recorder<false>>("\x16\x03\x19*\x05"),
            (Calls{"text 16", "text 03", "text 19", "text 2a", "text 05"}));
  // Here ^V is just a byte that is no final: it cancels the open sequence and is text, which
  // leaves the m as text as well. With Avatar on, the same ^V would open a command.
  EXPECT_EQ(ByteByByte<Recorder<false>>("\x1b[1;3\x16m"), (Calls{"text 1b", "text 16", "text 6d"}));
}

// What a call leaves open is open for the next one.
TEST(ByteDispatcher, TheStateCarriesOverBetweenBytes) {
  using R = Recorder<true>;
  ByteByByte<R>("\x1b[1;");
  EXPECT_EQ(R::state.parseState, parse_state::kCollecting);
  // These bytes go straight to Dispatch because ByteByByte would reset the state first. The 1
  // collected before and the 2 fed now must meet in one call, "csi m 1;2".
  for (char c : "2m"s) byte_dispatcher::Dispatch<R>(uint8_t(c));
  EXPECT_EQ(R::calls, (Calls{"text 1b", "csi m 1;2"}));
  EXPECT_EQ(R::state.parseState, parse_state::kText);

  // This run resets the recorder, so the calls checked below are its own. Command 8 takes two
  // operands: after 01 it is still open, and 02 completes it.
  ByteByByte<R>("\x16\x08\x01");
  EXPECT_TRUE(byte_dispatcher::InsideAvatarCode(R::state));
  byte_dispatcher::Dispatch<R>(0x02);
  EXPECT_FALSE(byte_dispatcher::InsideAvatarCode(R::state));
  EXPECT_EQ(R::calls, (Calls{"text 16", "complete 8: 01 02"}));
}

}  // namespace
