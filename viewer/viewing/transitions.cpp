/*
 * Animates screen changes by moving blocks of text cells one row or column at a time, with a wait
 * after each step. RandomClear picks between the table-driven column shifts and the scrolling
 * halves, and Unsplit rolls a saved screen in. Each effect runs to its end before it returns, and
 * no key is read meanwhile.
 */
#include "viewer/viewing/transitions.h"

#include <string>

#include "platform/runtime/random.h"
#include "viewer/core/direct_video.h"

namespace {

const std::string kBlankRow(80, ' ');

struct Shift {
  bool toLeft;
  int16_t left, right;
};

// The column-shift clears: blank seed columns spread by shifting strips one column a step.
struct ShiftClear {
  int16_t seeds[4];  // 0 ends the list
  Shift shifts[4];   // right 0 ends the list
  int16_t steps;
  int16_t wait;
};

// The steps must cover the widest strip. In the third entry blank columns 40 and 41 spread
// outwards and need 40 steps for 40 columns; the last two entries have 20-column strips, which are
// empty halfway through.
const ShiftClear kShiftClears[6] = {
    {{80}, {{true, 1, 80}}, 80, 0},
    {{1}, {{false, 1, 80}}, 80, 0},
    {{40, 41}, {{true, 1, 40}, {false, 41, 80}}, 40, 5},
    {{1, 80}, {{false, 1, 40}, {true, 41, 80}}, 40, 5},
    {{20, 40, 60, 80}, {{true, 1, 20}, {true, 21, 40}, {true, 41, 60}, {true, 61, 80}}, 40, 5},
    {{1, 21, 41, 61}, {{false, 1, 20}, {false, 21, 40}, {false, 41, 60}, {false, 61, 80}}, 40, 5},
};

void RunShiftClear(const ShiftClear& clear) {
  for (int16_t seed : clear.seeds) {
    if (seed == 0) break;
    for (int16_t row = 1; row <= 25; ++row) VidPrintAt(" ", row, seed, 3, 0, 1);
  }
  for (int16_t step = 0; step < clear.steps; ++step) {
    for (const Shift& s : clear.shifts) {
      if (s.right == 0) break;
      if (s.toLeft)
        VidShiftLeft(1, s.left, 25, s.right, 1);
      else
        VidShiftRight(1, s.left, 25, s.right, 1);
    }
    WaitRetraces(clear.wait);
  }
}

// The two halves scroll apart (up) or together (down); the freed rows are blanked.
void RunHalvesClear(bool up) {
  for (int step = 0; step < 10; ++step) {
    if (up) {
      VidScrollUp(1, 1, 12, 80, 1);
      VidScrollUp(13, 1, 25, 80, 1);
      VidPrintAt(kBlankRow, 12, 1, 3, 0, 1);
      VidPrintAt(kBlankRow, 25, 1, 3, 0, 1);
    } else {
      VidScrollDown(1, 1, 12, 80, 1);
      VidScrollDown(13, 1, 25, 80, 1);
      VidPrintAt(kBlankRow, 1, 1, 3, 0, 1);
      VidPrintAt(kBlankRow, 13, 1, 3, 0, 1);
    }
    WaitRetraces(25);
  }
}

}  // namespace

void RandomClear(int16_t kind) {
  // The product is cut to 0..7 before the 1 is added: 0.99 gives 7.92, then 7, then kind 8. A kind
  // outside 1..8 clears nothing.
  if (kind == -1) kind = int16_t(runtime::Rnd() * 8) + 1;
  if (kind >= 1 && kind <= 6)
    RunShiftClear(kShiftClears[kind - 1]);
  else if (kind == 7 || kind == 8)
    RunHalvesClear(kind == 7);
}

// Expects 25 rows of 80 cells at screen. Even strips take image rows from the top one on at screen
// row 25 and scroll up; odd strips take them from the last one on at row 1 and scroll down. Image
// row 0 enters an even strip at row 25 and 24 more scrolls carry it to row 1, so all strips fit
// together after the last step.
void Unsplit(const int16_t* screen, int16_t fast) {
  for (int16_t i = 0; i < 25; ++i) {
    for (int16_t strip = 0; strip < 4; ++strip) {
      int16_t left = strip * 20 + 1, right = left + 19;
      if (strip % 2 == 0) {
        VidScrollUp(1, left, 25, right, 1);
        VidRestoreRect(screen + i * 80 + (left - 1), 25, left, 25, right, 0, fast);
      } else {
        VidScrollDown(1, left, 25, right, 1);
        VidRestoreRect(screen + (24 - i) * 80 + (left - 1), 1, left, 1, right, 0, fast);
      }
    }
    WaitRetraces(10);
  }
}

void ListWipe() {
  // The right strip is 28 columns wide, so its last column needs 27 moves to reach column 20; the
  // left one needs only 16.
  for (int step = 0; step < 27; ++step) {
    VidShiftRight(20, 2, 24, 18, 1);
    VidShiftLeft(20, 20, 24, 47, 1);
    WaitRetraces(10);
  }
}
