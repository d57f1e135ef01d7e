/*
 * Tells a VGA by requesting mode 13h and reading back the mode the BIOS recorded.
 */
#include "modloader/video_checks.h"

#include "modloader/marker_lines.h"
#include "platform/bios/data_area.h"
#include "platform/bios/video.h"
#include "platform/pc/pc.h"
#include "platform/machine/memory.h"
#include "platform/mod/mod.h"

void SetVideoMode(uint8_t mode) { bios::SetVideoMode(mode); }

void CheckVga() {
  SetVideoMode(0x13);
  if (mem::Peek(bda::kSegment, bda::kVideoMode) == 0x13) return;
  // Text mode must return first, since the message is drawn into text memory.
  SetVideoMode(3);
  WriteMarkerLine("\aVGA REQUIRED");
  ModStop();
  pc::End(1);
}
