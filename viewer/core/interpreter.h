#pragma once
// The text-art interpreter: ANSI escape sequences and Avatar codes, fed one byte at a time.
// Its state carries over from one call, string and file to the next.
#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/core/csi_parameters.h"

// The values of the states below, numbered as the interpreter has always numbered them; the
// fields stay 16-bit numbers, as avtState also counts.
namespace parse_state {
enum : int16_t { kText = 0, kAfterEscape = 1, kCollecting = 2 };  // collecting: CSI, music or Avatar
}
namespace music_state {
enum : int16_t { kNone = 0, kAfterM = 1, kSwallowing = 2 };  // after an M inside a CSI sequence
}
namespace avt_state {
enum : int16_t { kNone = 0, kCommandAwaited = -1 };  // n > 0: n operand bytes awaited
}

struct InterpreterState {
  int16_t parseState;     // parse_state
  CsiParameterSet csi;
  int16_t musicState;     // music_state
  int16_t avtState;       // avt_state, or a count of operand bytes awaited
  int16_t avtCommand;
  std::string avtOperands;  // up to 255 bytes
  std::string avtPattern;   // up to 255 bytes
  int16_t insertMode;
};

extern InterpreterState interp;

void RenderByte(uint8_t b);
void RenderString(std::string_view text);

// Whether the next byte belongs to an Avatar code: a ^V command byte, an operand, a pattern's
// length, bytes or count. Such a byte is handed over as it is, CR and NUL included.
bool InsideAvatarCode();

// The program's own screens start from the interpreter at rest (no sequence, Avatar code or
// music pending, insert mode off), whatever an art file left; the attribute carries over.
void RenderOwnScreen(std::string_view screen);

// Pattern repeats are expanded within a budget of steps that the expansions of one art file
// share; each view of a file, and each of the program's own screens, starts with a full one.
void RefillExpansionBudget();
int32_t ExpansionStepsLeft();
