#pragma once
// Screen changes: random clears before files, the menu's roll-in, the list wipe.
#include <cstdint>

void RandomClear(int16_t kind);            // -1: a random kind 1..8
void Unsplit(const int16_t* screen, int16_t fast);
void ListWipe();
