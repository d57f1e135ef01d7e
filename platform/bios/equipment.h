#pragma once
// The machine's equipment as the BIOS lists it at power-on.
namespace bios {

// LPT1..LPT(count) at their usual ports 378h, 278h, 3BCh in the data area; the rest 0.
void ResetEquipment(int parallelPorts);

}  // namespace bios
