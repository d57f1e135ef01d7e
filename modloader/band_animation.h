#pragma once
// The picture's animation: DAC entries 1..108, three bands of 36, take three colours that rotate
// from band to band, one pass at a time. No pixel is touched.
#include <array>
#include <cstdint>

struct CubeColour {
  uint8_t red, green, blue;
};
extern const std::array<CubeColour, 3> cubeColours;

extern int16_t bandShift;                  // 0..2
extern std::array<uint8_t, 3> bandColour;  // the colour each band gets in the current pass
extern uint8_t writeCount;                 // entry writes since the last retrace wait, 0..14

void RotateBands(bool up);
void SetBandOrder(bool up);
void WriteBandEntry(uint8_t c);  // after the entry number went to 3C8h

// One pass each; they differ in direction and in the order the entries change.
void SweepA();
void SweepB();
void SweepC();
void SweepD();
