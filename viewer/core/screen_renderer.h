#pragma once
// The screen renderer behind RenderByte: the ANSI side (ansi_interpreter.cpp) and the Avatar
// side (avatar_interpreter.cpp) of the one machine, drawing into the window of screenState.
#include <cstdint>

#include "viewer/core/interpreter.h"

struct ScreenRenderer {
  static constexpr bool kAvatar = true;
  static InterpreterState& State() { return interp; }
  static int16_t& ParseState() { return interp.parseState; }
  static CsiParameterSet& Csi() { return interp.csi; }
  static void TextByte(uint8_t b);
  static bool CsiFinal(uint8_t b);
  static void AvatarCommand(uint8_t c);
  static void AvatarComplete(int16_t command);
};

namespace screen_renderer {

// Byte offset in the text segment of a cell of the window's page.
int32_t CellOffset(int16_t col, int16_t row);
// Cursor row down by one; past the window's bottom the window scrolls and the row stays.
void NextLine();
// Blanks in textAttr from column `from` to `to` of the cursor row.
void BlankCursorRow(int16_t from, int16_t to);
// A ^V command without operands (not ^V ^I), all but UpdateCursor: whether that is due.
bool ActOnAvatarCommand(uint8_t c);
// A command whose operands are in, a pattern's count aside, all but UpdateCursor (always due).
void ActOnAvatarOperands(int16_t command);

}  // namespace screen_renderer
