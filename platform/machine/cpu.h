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

}  // namespace cpu
