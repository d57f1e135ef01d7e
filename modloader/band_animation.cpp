/*
 * Animates a picture by rewriting DAC entries 1 to 108. Each sweep first rotates the band colours
 * by one place, then visits the entries in its own order. bandShift and writeCount carry over
 * between sweeps, so a sweep goes on from the last one's colours and the retrace pacing runs on
 * without a break.
 */
#include "modloader/band_animation.h"

#include "modloader/palette_fades.h"
#include "platform/machine/io.h"
#include "platform/vga/ports.h"

const std::array<CubeColour, 3> cubeColours{{{0, 15, 30}, {0, 20, 35}, {7, 17, 26}}};

int16_t bandShift = 0;
std::array<uint8_t, 3> bandColour{};
uint8_t writeCount = 0;

namespace {

using vga::ports::kDacData, vga::ports::kDacWriteIndex;
constexpr uint8_t kWritesPerRetrace = 15;

void WriteEntry(int x, int y, int z) {
  // x steps by 1, y by 6 and z by 36: (5, 5, 2) gives 1 + 5 + 30 + 72 = 108, the last entry.
  io::Out(kDacWriteIndex, uint8_t(1 + x + 6 * y + 36 * z));
  WriteBandEntry(bandColour[size_t(z)]);
}

// The band loop is always innermost; `outerIsX` says which of X and Y the outer loop runs over,
// `outerDown` whether it counts 5 down to 0.
void Pass(bool up, bool outerIsX, bool outerDown) {
  SetBandOrder(up);
  for (int i = 0; i < 6; ++i) {
    int outer = outerDown ? 5 - i : i;
    for (int middle = 0; middle < 6; ++middle)
      for (int z = 0; z < 3; ++z) outerIsX ? WriteEntry(outer, middle, z) : WriteEntry(middle, outer, z);
  }
}

}  // namespace

void RotateBands(bool up) {
  bandShift = int16_t(bandShift + (up ? 1 : -1));
  if (bandShift > 2) bandShift = 0;
  if (bandShift < 0) bandShift = 2;
}

void SetBandOrder(bool up) {
  RotateBands(up);
  int a = bandShift;
  // With a shift of 2 the bands get colours 2, 0 and 1.
  for (uint8_t& colour : bandColour) {
    colour = uint8_t(a);
    if (++a == 3) a = 0;
  }
}

void WriteBandEntry(uint8_t c) {
  const CubeColour& colour = cubeColours[c];
  io::Out(kDacData, colour.red);
  io::Out(kDacData, colour.green);
  io::Out(kDacData, colour.blue);
  // Starting from 0, a sweep of 108 writes waits 7 times and leaves 3 writes counted for the next.
  if (++writeCount >= kWritesPerRetrace) {
    writeCount = 0;
    WaitForRetrace();
  }
}

void SweepA() { Pass(true, true, true); }
void SweepB() { Pass(false, true, false); }
void SweepC() { Pass(true, false, true); }
void SweepD() { Pass(false, false, false); }
