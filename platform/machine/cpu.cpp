/*
 * Keeps the processor class, from which the probes answer by threshold, and the interrupt flag,
 * whose changes go through SetFlag to one watcher.
 */
#include "platform/machine/cpu.h"

namespace cpu {
namespace {
int cpuClass = 486;
bool interruptsEnabled = true;
void (*watcher)(bool enabled) = nullptr;

void SetFlag(bool enabled) {
  // Repeated CLI or STI is no change and stays silent; otherwise the flag is stored first, so the
  // watcher already reads the new state.
  if (enabled == interruptsEnabled) return;
  interruptsEnabled = enabled;
  if (watcher) watcher(enabled);
}
}  // namespace

void Reset(int processorClass) {
  cpuClass = processorClass;
  interruptsEnabled = true;
}

bool PushSpStoresDecremented() { return cpuClass < 286; }
bool CanSetFlagsBit14() { return cpuClass >= 386; }
bool CanToggleAlignmentCheck() { return cpuClass >= 486; }

void DisableInterrupts() { SetFlag(false); }
void EnableInterrupts() { SetFlag(true); }
bool InterruptsEnabled() { return interruptsEnabled; }

void WatchInterruptFlag(void (*changed)(bool enabled)) { watcher = changed; }

}  // namespace cpu
