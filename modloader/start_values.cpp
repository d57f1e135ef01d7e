/*
 * Puts the variables shared by the splash's parts back to zero or empty, the random seed included,
 * so that each run starts from the same state.
 */
#include "modloader/start_values.h"

#include "modloader/band_animation.h"
#include "modloader/marker_lines.h"
#include "modloader/modloader_flow.h"
#include "modloader/multitasker.h"
#include "modloader/random_draw.h"

void SetModloaderStartValues() {
  workPalette = {};
  picturePalette = {};
  batchCounter = 0;
  randomSeed = 0;
  bandShift = 0;
  bandColour = {};
  writeCount = 0;
  multitaskerKind = 0;
  markerColour = 0;
  textColour = 0;
  marker.clear();
}
