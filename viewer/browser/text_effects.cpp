/*
 * Animates menu text by printing the same cells again in changing attributes, with waits for the
 * retrace between the steps. TypeIn and TypeOut differ only in the edge they hand to Sweep.
 */
#include "viewer/browser/text_effects.h"

#include <initializer_list>

#include "viewer/core/direct_video.h"

namespace {

// Characters past the end of the text print nothing.
void PrintCharOf(const std::string& text, size_t index, int16_t row, int16_t col, int16_t attr) {
  if (index < text.size()) VidPrintAt(text.substr(index, 1), row, col, attr, 0, 1);
}

// The first attribute of the edge is the one that stays, the last one leads. With {3, 11, 15}, the
// third character is printed in 15, then 11, then 3.
void Sweep(const std::string& text, int16_t row, int16_t col, std::initializer_list<int16_t> edge) {
  for (size_t i = 0; i < text.size(); ++i) {
    int16_t offset = 0;
    for (int16_t attr : edge) {
      PrintCharOf(text, i + offset, row, int16_t(col + i + offset), attr);
      ++offset;
    }
    WaitRetraces(50);
  }
}

// The two cells between the brackets are left alone.
void PrintButtonBrackets(int16_t col, int16_t attr) {
  VidPrintAt("\xDD", 14, col, attr, 0, 1);
  VidPrintAt("\xDE", 14, col + 3, attr, 0, 1);
}

}  // namespace

void TypeIn(const std::string& text, int16_t row, int16_t col) { Sweep(text, row, col, {3, 11, 15}); }

void TypeOut(const std::string& text, int16_t row, int16_t col) { Sweep(text, row, col, {0, 3, 11, 15}); }

void FlashKeyButton(int16_t col) {
  PrintButtonBrackets(col, 0x70);
  WaitRetraces(125);
  PrintButtonBrackets(col, 8);
}
