// What the kit finds out about the machine: the SuperVGA family and its memory from the card,
// the processor class from the classic flag probes.
#include "platform/machine/cpu.h"
#include "platform/pc/pc.h"
#include "platform/svga/svga.h"

namespace {

constexpr int kFamilies = 20;

int16_t recordedMemoryKb = 0;

}  // namespace

int16_t SvgaChipset() {
  const pc::Config& config = pc::CurrentConfig();
  bool known = !config.monochromeCard && config.svgaChipset >= 1 && config.svgaChipset <= kFamilies;
  recordedMemoryKb = known ? int16_t(config.videoMemoryKb) : 0;
  return known ? int16_t(config.svgaChipset) : 0;
}

int16_t SvgaVideoMemoryKb() { return recordedMemoryKb; }

int16_t SvgaCpuClass() {
  if (cpu::PushSpStoresDecremented()) return 86;
  if (!cpu::CanSetFlagsBit14()) return 286;
  return cpu::CanToggleAlignmentCheck() ? 486 : 386;
}
