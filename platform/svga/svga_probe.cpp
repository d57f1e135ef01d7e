// What the kit finds out about the machine: the SuperVGA family and its memory from the card,
// the processor class from the classic flag probes.
#include "platform/machine/cpu.h"
#include "platform/svga/svga.h"
#include "platform/vga/vga.h"

namespace {

constexpr int kFamilies = 20;

int16_t recordedMemoryKb = 0;

}  // namespace

int16_t SvgaChipset() {
  const vga::Card& card = vga::CurrentCard();
  bool known = !card.monochrome && card.svgaChipset >= 1 && card.svgaChipset <= kFamilies;
  recordedMemoryKb = known ? int16_t(card.videoMemoryKb) : 0;
  return known ? int16_t(card.svgaChipset) : 0;
}

int16_t SvgaVideoMemoryKb() { return recordedMemoryKb; }

int16_t SvgaCpuClass() {
  if (cpu::PushSpStoresDecremented()) return 86;
  if (!cpu::CanSetFlagsBit14()) return 286;
  return cpu::CanToggleAlignmentCheck() ? 486 : 386;
}
