#pragma once
// The memory figures the language run time reports. The model:
// - a far heap of Config::freeFarBytes (2 MiB by default, as under a DOS extender) from which far
//   arrays are taken whole and to which they are given back; what a new far array could take is
//   what the heap holds at that moment (no fragmentation is modelled). With the default heap the
//   scroll-back store gets 8042 rows: thousands, and still within 16-bit row numbers;
// - a 3 KiB stack of which the program's deepest calls use a little: 2,714 bytes stay unused;
// - string space in the 64 KiB data segment after the program's variables and constants:
//   41,230 bytes free.
// The stack and string figures are fixed: the programs only show them.
#include <cstdint>

namespace runtime {

uint32_t FreeFarBytes();      // what a new far array could take now
uint32_t FreeStackBytes();    // unused stack
uint32_t FreeStringBytes();   // free string space

// Far arrays take from and give back to the far heap. Allocation fails (false) when it is short.
bool TakeFar(uint32_t bytes);
void GiveBackFar(uint32_t bytes);

void ResetMemory(uint32_t freeFarBytes);

}  // namespace runtime
