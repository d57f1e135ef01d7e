// The high-resolution cell renderer behind the 640x480 view's byte path.
#include "fuzz/view_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ViewInput(data, size, PieceMode::Graphics);
  return 0;
}
