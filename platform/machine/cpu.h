#pragma once
// The processor as far as programs can observe it: its class through the classic flag probes,
// and the interrupt flag.
namespace cpu {

// The probes that tell processor generations apart (see Config::cpuClass).
bool PushSpStoresDecremented();    // 8086/8088 behaviour
bool CanSetFlagsBit14();           // false on a 286
bool CanToggleAlignmentCheck();    // false on a 386

void DisableInterrupts();  // CLI: the keyboard and clock are not served until STI
void EnableInterrupts();   // STI
bool InterruptsEnabled();

}  // namespace cpu
