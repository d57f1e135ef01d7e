/*
 * Checks the header, limits the packed length to what is really there, and then copies or expands
 * by format.
 */
#include "modloader/unpack.h"

#include <algorithm>
#include <cstring>

namespace {

void UnpackRuns(const uint8_t* data, size_t length, uint8_t escape, uint8_t* destination, size_t size) {
  // With size 0 the subtraction that shortens a run would wrap to a huge count.
  if (size == 0) return;
  // Positions count from 1, as the format was defined.
  size_t in = 1, out = 1;
  bool runMode = false;
  do {
    if (in > length) return;
    uint8_t b = data[in - 1];
    ++in;
    if (b == escape) {
      runMode = !runMode;
      continue;
    }
    size_t n = 1;
    if (runMode) {
      if (in > length) return;
      // The count is taken as it stands: one equal to the escape byte switches nothing, and 0
      // writes nothing.
      n = data[in - 1];
      ++in;
    }
    // With size 10 and out 8, a run of 5 is cut to 2: positions 8 and 9 are filled and the loop
    // ends.
    if (out + n > size) n = size - out;
    std::fill_n(destination + out - 1, n, b);
    out += n;
  } while (in < size && out < size);
}

}  // namespace

void Unpack(const uint8_t* source, size_t sourceBytes, uint8_t* destination, uint16_t size) {
  if (sourceBytes < kPackedHeaderBytes) return;
  size_t length = std::min<size_t>(source[1] | source[2] << 8, sourceBytes - kPackedHeaderBytes);
  const uint8_t* data = source + kPackedHeaderBytes;
  switch (source[0]) {
    case kPackedRuns:
      UnpackRuns(data, length, source[3], destination, size);
      break;
    case kPackedStored:
      std::memcpy(destination, data, std::min<size_t>(length, size));
      break;
  }
}
