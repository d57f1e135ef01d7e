#pragma once
// Which multitasker or shell the program runs under, and the line that says so.
#include <cstdint>

extern uint8_t multitaskerKind;  // 0 none, 1..10 DESQview, TopView, OS/2, Windows (enhanced), DoubleDOS,
                                 // Windows (standard), DOS 5 task switcher, MultiDos Plus, VMiX, Windows NT

void DetectMultitasker();
uint16_t MultitaskerVersion();   // high byte major, low byte minor; 0 for the kinds without one
void ReportMultitasker();        // nothing for kind 0
