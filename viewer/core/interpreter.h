#pragma once
// The text-art interpreter: ANSI escape sequences and Avatar codes, fed one byte at a time.
// Its state carries over from one call, string and file to the next.
#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/core/csi_parameters.h"

struct InterpreterState {
  int16_t parseState;     // 0 text, 1 after ESC, 2 collecting
  CsiParameterSet csi;
  int16_t musicState;     // 0 none, 1 after M in a CSI sequence, 2 swallowing music
  int16_t avtState;       // 0 none, -1 command awaited, n > 0 operands awaited
  int16_t avtCommand;
  std::string avtOperands;  // up to 255 bytes
  std::string avtPattern;   // up to 255 bytes
  int16_t insertMode;
};

extern InterpreterState interp;

void RenderByte(uint8_t b);
void RenderString(std::string_view text);
// ESC [ rr ; cc R for the cursor: the last two digits of each, with a leading zero below 10.
// Nothing asks the viewer for it, so ESC [ n composes no report.
std::string ReportCursor();
