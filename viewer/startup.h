#pragma once
// The viewer's start: machine checks, the scroll-back store's size, the opening screen, the
// settings' first values; it goes on into the file menu and so never returns.
#include <cstdint>

[[noreturn]] void StartUp();

// Returns only on a 286 or better with a VGA; otherwise prints why and ends the program.
void CheckMachine();
// Rows of the scroll-back store for the bytes a far array could take, a reserve kept back.
int16_t StoreCapacityFor(uint32_t freeBytes);
