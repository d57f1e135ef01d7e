#pragma once
// The 640x480x16 overview: the ANSI machine drawing every text cell as a block of 2 x 4 pixels,
// the file's lines running down the screen in side-by-side panels of 110 rows.
#include <cstdint>

#include "viewer/core/csi_parameters.h"

struct HiresState {
  int16_t hiresCol;   // 1..80
  int16_t hiresRow;   // 1..640; a line feed past row 440 starts a new page
  int16_t hiresAttr;  // PC attribute of the next cell
  int16_t parseState;  // parse_state
  CsiParameterSet csi;
};

extern HiresState hires;

// Feeds one byte. Byte 12 starts a page: cleared screen, status bar, cursor (1, 1), attribute 3.
void RenderByteHires(uint8_t b);

