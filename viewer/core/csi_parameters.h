#pragma once
// The parameter set of an ESC [ sequence, the same layout in every renderer variant, and the
// rules that fill and read it.
#include <cstdint>

struct CsiParameterSet {
  int16_t csiParams[11];  // all 1 at ESC [; only 0..9 are ever stored
  int16_t csiValue;       // the number being built from digits
  int16_t csiCount;       // parameters stored, 0..10
  int16_t csiDigitSeen;   // csiValue holds a digit not stored yet
};

// PC colour number of each ANSI colour number: red and blue trade places.
constexpr int16_t kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void StartCsi(CsiParameterSet& csi);
// A digit; false when the value has reached 199 already, which cancels the sequence.
bool AddCsiDigit(CsiParameterSet& csi, uint8_t digit);
// Stores the pending value (empty parameters are never stored) and gives n, the first
// parameter with 0 taken as 1.
int16_t StoreCsiParameter(CsiParameterSet& csi);
// The second parameter with 0 taken as 1.
int16_t SecondCsiParameter(const CsiParameterSet& csi);
// ESC [ ... m over attribute `attr` after the store step. Colour values change nothing unless
// `colours` is set (it is not on a monochrome adapter).
int16_t SelectGraphicRendition(const CsiParameterSet& csi, int16_t attr, const int16_t* colourMap, bool colours);
