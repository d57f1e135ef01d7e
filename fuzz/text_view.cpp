// The screen renderer behind the text path's line reading, in the 25- and the 50-line view.
#include "fuzz/view_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ViewInput(data, size, size % 2 ? PieceMode::Lines50 : PieceMode::Lines25);
  return 0;
}
