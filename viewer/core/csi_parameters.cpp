#include "viewer/core/csi_parameters.h"

namespace {

// A digit arriving on this value cancels the sequence, so a parameter stays below 1990.
constexpr int16_t kValueLimit = 199;
constexpr int16_t kStoredMax = 10;

int16_t AtLeastOne(int16_t value) { return value == 0 ? 1 : value; }

int16_t Rendition(int16_t a, int16_t v, const int16_t* colourMap, bool colours) {
  if (v == 0) return 7;
  if (v == 1) return a | 8;
  if (v == 5) return a | 128;
  if (v == 7) return (a & 0x88) | ((a & 7) * 16) | ((a & 0x70) / 16);
  if (colours && v >= 30 && v <= 37) return (a & 0xF8) | colourMap[v - 30];
  if (colours && v >= 40 && v <= 47) return (a & 0x8F) | (colourMap[v - 40] * 16);
  return a;
}

}  // namespace

void StartCsi(CsiParameterSet& csi) {
  for (int16_t& p : csi.csiParams) p = 1;
  csi.csiValue = 0;
  csi.csiCount = 0;
  csi.csiDigitSeen = 0;
}

bool AddCsiDigit(CsiParameterSet& csi, uint8_t digit) {
  if (csi.csiValue >= kValueLimit) return false;
  csi.csiValue = int16_t(csi.csiValue * 10 + (digit - '0'));
  csi.csiDigitSeen = -1;
  return true;
}

int16_t StoreCsiParameter(CsiParameterSet& csi) {
  if (csi.csiDigitSeen) {
    // A value past the tenth is dropped rather than left to run on into the next one.
    if (csi.csiCount < kStoredMax) csi.csiParams[csi.csiCount++] = csi.csiValue;
    csi.csiValue = 0;
    csi.csiDigitSeen = 0;
  }
  return AtLeastOne(csi.csiParams[0]);
}

int16_t SecondCsiParameter(const CsiParameterSet& csi) { return AtLeastOne(csi.csiParams[1]); }

int16_t SelectGraphicRendition(const CsiParameterSet& csi, int16_t attr, const int16_t* colourMap, bool colours) {
  if (csi.csiCount == 0) return Rendition(attr, 0, colourMap, colours);
  for (int16_t i = 0; i < csi.csiCount; ++i) attr = Rendition(attr, csi.csiParams[i], colourMap, colours);
  return attr;
}
