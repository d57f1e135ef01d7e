/*
 * Folds the values of an ESC [ ... m sequence into one attribute byte, left to right, each acting
 * on the result of the one before.
 */
#include "viewer/core/csi_parameters.h"

namespace {

int16_t Rendition(int16_t a, int16_t v, const int16_t* colourMap, bool colours) {
  if (v == 0) return 7;
  if (v == 1) return a | 8;
  if (v == 5) return a | 128;
  // Foreground and background colours trade places while bits 3 and 7 stay: 0x1E becomes 0x69.
  if (v == 7) return (a & 0x88) | ((a & 7) * 16) | ((a & 0x70) / 16);
  if (colours && v >= 30 && v <= 37) return (a & 0xF8) | colourMap[v - 30];
  if (colours && v >= 40 && v <= 47) return (a & 0x8F) | (colourMap[v - 40] * 16);
  return a;
}

}  // namespace

int16_t SelectGraphicRendition(const CsiParameterSet& csi, int16_t attr, const int16_t* colourMap, bool colours) {
  if (csi.csiCount == 0) return Rendition(attr, 0, colourMap, colours);
  for (int16_t i = 0; i < csi.csiCount; ++i) attr = Rendition(attr, csi.csiParams[i], colourMap, colours);
  return attr;
}
