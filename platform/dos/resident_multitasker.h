#pragma once
// A multitasker or task switcher that the PC runs under, as a program sees it: the answers it
// gives on INT 15h, 21h and 2Fh, and the signature below its INT 21h entry.
#include <cstdint>

namespace dos {

// Kinds, by the interface each answers on.
enum class Multitasker : uint8_t {
  None = 0,
  DesqView = 1,           // INT 21h 2B01h with CX:DX = "DESQ": AL 0, BX the version; INT 15h 1022h: BX 0A01h
  TopView = 2,            // INT 15h 1022h: BX the version, bytes swapped
  Os2 = 3,                // INT 21h 3000h: AL 20, AH ten times the minor version
  WindowsEnhanced = 4,    // INT 2Fh 1600h: AL major, AH minor
  DoubleDos = 5,          // INT 21h F400h: AL 1
  WindowsStandard = 6,    // INT 2Fh 4680h: AX 0
  DosTaskSwitcher = 7,    // INT 2Fh 4B02h: AX 0, ES:DI its entry
  MultiDosPlus = 8,       // "MDOS+" in the five bytes below its INT 21h entry
  Vmix = 9,               // INT 15h AX 0: DX 0798h, AX the version
  WindowsNt = 10,         // INT 21h 3000h: AL 30
};

// Puts the multitasker in front of DOS and the BIOS (after dos::Reset). Version: high byte major,
// low byte minor; 0 gives the kind's usual one. None installs nothing.
void InstallMultitasker(Multitasker kind, uint16_t version);

}  // namespace dos
