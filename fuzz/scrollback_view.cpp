// The scroll-back renderer behind the scroll-back view's byte path, moved through line by line.
#include "fuzz/view_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ViewInput(data, size, PieceMode::Lines25, 200);
  return 0;
}
