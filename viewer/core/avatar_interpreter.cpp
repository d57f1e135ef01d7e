#include <algorithm>
#include <string>

#include "platform/time/clock.h"
#include "viewer/core/avatar_codes.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/byte_dispatcher.h"
#include "viewer/core/screen_renderer.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/text_cells.h"

namespace {

using byte_dispatcher::AvatarOperand;
using screen_renderer::CellOffset;

constexpr int32_t kAreaRowStride = 160;

uint16_t Segment() { return uint16_t(screenState.videoSeg); }

void DeleteCharacter() {
  const ScreenState& s = screenState;
  int32_t at = CellOffset(s.cursorCol, s.cursorRow);
  text_cells::Move(Segment(), at + 2, at, s.winRight - s.cursorCol);
  text_cells::Put(Segment(), CellOffset(s.winRight, s.cursorRow), ' ', uint8_t(s.textAttr));
}

// The repetitions that the cursor's row takes go in one fill, the cursor then past them.
void RepeatCharacter(uint8_t character, int count) {
  ScreenState& s = screenState;
  while (count > 0) {
    int run = std::min(count, std::max(1, s.winRight - s.cursorCol + 1));
    text_cells::Fill(Segment(), CellOffset(s.cursorCol, s.cursorRow), run, character, uint8_t(s.textAttr));
    count -= run;
    s.cursorCol = int16_t(s.cursorCol + run);
    if (s.cursorCol > s.winRight) {
      s.cursorCol = s.winLeft;
      screen_renderer::NextLine();
    }
  }
}

void ScrollArea(int16_t direction) {
  int16_t left = AvatarOperand(2), top = AvatarOperand(1);
  int16_t right = AvatarOperand(4), bottom = AvatarOperand(3);
  ClampToWindow(left, top);
  ClampToWindow(right, bottom);
  ScrollRect(direction, top, left, bottom, right, AvatarOperand(0), screenState.textAttr);
}

// The corner of an area that reaches `lines` rows and `columns` columns beyond the cursor.
void AreaCorner(int16_t lines, int16_t columns, int16_t& col, int16_t& row) {
  col = int16_t(screenState.cursorCol + columns);
  row = int16_t(screenState.cursorRow + lines);
  ClampToWindow(col, row);
}

void ClearArea() {
  const ScreenState& s = screenState;
  int16_t col, row;
  AreaCorner(AvatarOperand(1), AvatarOperand(2), col, row);
  ScrollRect(0, s.cursorRow, s.cursorCol, row, col, 0, AvatarOperand(0));
}

void InitialiseArea() {
  const ScreenState& s = screenState;
  int16_t col, row;
  AreaCorner(AvatarOperand(2), AvatarOperand(3), col, row);
  int32_t first = CellOffset(s.cursorCol, s.cursorRow);
  for (int32_t r = 0; r <= row - s.cursorRow; ++r)
    text_cells::Fill(Segment(), first + r * kAreaRowStride, col - s.cursorCol + 1, AvatarOperand(1),
                     AvatarOperand(0));
}

// A nested repeat inside the pattern: ^V ^Y, a length byte, the body and a count byte, all
// before `end`. Gives the position after it, or `at` when the bytes there are no such repeat.
size_t NestedRepeatEnd(const std::string& pattern, size_t at, size_t end) {
  if (at + 2 >= end || pattern[at] != avatar::kCommandIntroducer || pattern[at + 1] != avatar::kPatternRepeat)
    return at;
  size_t countAt = at + 3 + uint8_t(pattern[at + 2]);
  return countAt < end ? countAt + 1 : at;
}

// Nested repeats multiply: a 25-byte pattern nested five deep would run for centuries. The
// expansions of one art file share a budget of steps (a byte interpreted, a repeat entered, a
// pass over a body): enough for a million bytes drawn in full, and for under a second of work
// even when every step fills or scrolls the window (see bench/interpreter.cpp); what would run
// past it is left out.
constexpr int32_t kExpansionSteps = 1 << 21;
int32_t expansionStepsLeft = kExpansionSteps;
// Long expansions keep the display served, so that closing the window ends them at once.
constexpr int32_t kStepsBetweenServices = 1 << 12;

bool TakeExpansionStep() {
  if (expansionStepsLeft <= 0) return false;
  if (--expansionStepsLeft % kStepsBetweenServices == 0) timing::KeepServed();
  return true;
}

// A repeat that the bytes of an expansion complete (its framing spread over the repetitions) is
// expanded in its place like any other; one that completes yet another inside it may restart
// itself without end, which the budget settles. This depth keeps the recursion on the stack
// small; a repeat completed deeper is consumed unexpanded.
constexpr int kDeepestExpansion = 32;
int expansionDepth = 0;

// Interprets pattern bytes begin..end-1 on the fly, nested repeats by recursion over their
// bodies, so that no expansion is ever stored.
void InterpretPattern(const std::string& pattern, size_t begin, size_t end) {
  for (size_t at = begin; at < end && TakeExpansionStep();) {
    size_t after = NestedRepeatEnd(pattern, at, end);
    if (after == at) {
      RenderByte(uint8_t(pattern[at++]));
      continue;
    }
    size_t bodyBegin = at + 3, bodyEnd = after - 1;
    for (int i = uint8_t(pattern[bodyEnd]); i > 0 && TakeExpansionStep(); --i)
      InterpretPattern(pattern, bodyBegin, bodyEnd);
    at = after;
  }
}

void ExpandPattern(const std::string& pattern, int count) {
  if (expansionDepth >= kDeepestExpansion) return;
  // Held by a guard: the end of the program may be acted on in the middle of an expansion.
  struct Deeper {
    Deeper() { ++expansionDepth; }
    ~Deeper() { --expansionDepth; }
  } deeper;
  for (int i = 0; i < count && TakeExpansionStep(); ++i) InterpretPattern(pattern, 0, pattern.size());
}

}  // namespace

void RefillExpansionBudget() { expansionStepsLeft = kExpansionSteps; }

int32_t ExpansionStepsLeft() { return expansionStepsLeft; }

namespace screen_renderer {

bool ActOnAvatarCommand(uint8_t c) {
  ScreenState& s = screenState;
  switch (c) {
    case avatar::kBlinkOn:
      s.textAttr |= 128;
      return false;
    case avatar::kCursorUp:
      s.cursorRow = std::max<int16_t>(int16_t(s.cursorRow - 1), s.winTop);
      break;
    case avatar::kCursorDown:
      s.cursorRow = std::min<int16_t>(int16_t(s.cursorRow + 1), s.winBottom);
      break;
    case avatar::kCursorLeft:
      s.cursorCol = std::max<int16_t>(int16_t(s.cursorCol - 1), s.winLeft);
      break;
    case avatar::kCursorRight:
      s.cursorCol = std::min<int16_t>(int16_t(s.cursorCol + 1), s.winRight);
      break;
    case avatar::kClearToEndOfLine:
      BlankCursorRow(s.cursorCol, s.winRight);
      break;
    case avatar::kDeleteCharacter:
      DeleteCharacter();
      break;
  }
  return true;
}

void ActOnAvatarOperands(int16_t command) {
  ScreenState& s = screenState;
  switch (command) {
    case avatar::kCharacterRepeat:
      RepeatCharacter(AvatarOperand(0), AvatarOperand(1));
      break;
    case avatar::kSetAttribute:
      s.textAttr = AvatarOperand(0);
      break;
    case avatar::kMoveCursor:
      s.cursorRow = AvatarOperand(0);
      s.cursorCol = AvatarOperand(1);
      ClampToWindow(s.cursorCol, s.cursorRow);
      break;
    case avatar::kScrollAreaUp:
    case avatar::kScrollAreaDown:
      ScrollArea(command == avatar::kScrollAreaUp ? 0 : 1);
      break;
    case avatar::kClearArea:
      ClearArea();
      break;
    case avatar::kInitialiseArea:
      InitialiseArea();
      break;
  }
}

}  // namespace screen_renderer

void ScreenRenderer::AvatarCommand(uint8_t c) {
  if (screen_renderer::ActOnAvatarCommand(c)) UpdateCursor();
}

void ScreenRenderer::AvatarComplete(int16_t command) {
  if (command == avatar::kPatternCount) {
    // The pattern is taken out first: its own bytes may collect the next one.
    std::string pattern = std::move(interp.avtPattern);
    interp.avtPattern.clear();
    ExpandPattern(pattern, AvatarOperand(0));
  } else {
    screen_renderer::ActOnAvatarOperands(command);
  }
  UpdateCursor();
}
