/*
 * Keeps the processor class and the interrupt flag; each probe compares the class with a
 * generation's threshold, and the flag is only recorded, for others to ask about.
 */
#include "platform/machine/cpu.h"

namespace cpu {
namespace {
int cpuClass = 486;
bool interruptsEnabled = true;
}  // namespace

void Reset(int processorClass) {
  cpuClass = processorClass;
  interruptsEnabled = true;
}

bool PushSpStoresDecremented() { return cpuClass < 286; }
bool CanSetFlagsBit14() { return cpuClass >= 386; }
bool CanToggleAlignmentCheck() { return cpuClass >= 486; }

void DisableInterrupts() { interruptsEnabled = false; }
void EnableInterrupts() { interruptsEnabled = true; }
bool InterruptsEnabled() { return interruptsEnabled; }

}  // namespace cpu
