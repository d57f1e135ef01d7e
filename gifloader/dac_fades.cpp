/*
 * Fades the whole VGA DAC through two shared 768-byte copies: ReadDac fills both, and each fade
 * then moves fadeWork one unit a step and writes it out. FadeDacToBlack leaves fadeTarget alone,
 * so a later FadeDacUp can climb back to the colours read. ReadDac therefore has to come before
 * the first fade.
 */
#include "gifloader/dac_fades.h"

#include "platform/machine/cpu.h"
#include "platform/machine/io.h"
#include "platform/vga/ports.h"

DacBytes fadeTarget{};
DacBytes fadeWork{};

namespace {

using namespace vga::ports;

constexpr uint8_t kComponentMask = 0x3F;
// Components are at most 63, so 63 steps already reach either end and the 64th writes the same
// values again.
constexpr int kFadeSteps = 64;

// Each step's retrace waits and DAC write, with interrupts off through the whole fade.
template <typename Step>
void Fade(Step step) {
  cpu::DisableInterrupts();
  for (int n = 0; n < kFadeSteps; ++n) {
    for (int i = 0; i < kDacBytes; ++i) step(fadeWork[i], fadeTarget[i]);
    WaitRetrace();
    WaitRetrace();
    io::Out(kDacWriteIndex, 0);
    for (uint8_t value : fadeWork) io::Out(kDacData, value);
  }
  cpu::EnableInterrupts();
}

}  // namespace

void WaitRetrace() {
  // Lets a retrace already under way finish, so two calls in a row wait for two separate retraces.
  while (io::In(kInputStatus) & kVerticalRetrace) {
  }
  while (!(io::In(kInputStatus) & kVerticalRetrace)) {
  }
}

void ReadDac() {
  cpu::DisableInterrupts();
  io::Out(kDacReadIndex, 0);
  for (int i = 0; i < kDacBytes; ++i) fadeTarget[i] = fadeWork[i] = io::In(kDacData) & kComponentMask;
  cpu::EnableInterrupts();
}

void FadeDacToBlack() {
  Fade([](uint8_t& value, uint8_t) {
    if (value) --value;
  });
}

void FadeDacUp() {
  Fade([](uint8_t& value, uint8_t target) {
    if (value != target) ++value;
  });
}
