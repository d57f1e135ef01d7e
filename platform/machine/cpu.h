#pragma once
// The processor as far as programs can observe it: its class through the classic flag probes,
// and the interrupt flag.
namespace cpu {

// A processor of that class (86, 286, 386 or 486) with interrupts enabled.
void Reset(int processorClass);

// The probes that tell processor generations apart.
bool PushSpStoresDecremented();    // 8086/8088 behaviour
bool CanSetFlagsBit14();           // false on a 286
bool CanToggleAlignmentCheck();    // false on a 386

void DisableInterrupts();  // CLI: the keyboard and clock are not served until STI
void EnableInterrupts();   // STI
bool InterruptsEnabled();

// The timer's requests wait on the flag from the moment it changes, so the clock is told of every
// change (the keyboard looks at the flag when it is next served).
void WatchInterruptFlag(void (*changed)(bool enabled));

}  // namespace cpu
