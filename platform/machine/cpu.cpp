#include "platform/machine/cpu.h"

#include "platform/machine/machine.h"

namespace cpu {
namespace {
bool interruptsEnabled = true;
}

bool PushSpStoresDecremented() { return machine::CurrentConfig().cpuClass < 286; }
bool CanSetFlagsBit14() { return machine::CurrentConfig().cpuClass >= 386; }
bool CanToggleAlignmentCheck() { return machine::CurrentConfig().cpuClass >= 486; }

void DisableInterrupts() { interruptsEnabled = false; }
void EnableInterrupts() { interruptsEnabled = true; }
bool InterruptsEnabled() { return interruptsEnabled; }

}  // namespace cpu
