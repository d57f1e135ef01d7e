#include "gifloader/chipset_names.h"

#include <array>

namespace {

// This program's own wording; the first name carries a line break of its own.
constexpr std::array<std::string_view, 20> kChipsetNames = {
    "Acumos AVGA2/3 SuperVGA\n",
    "ATI Technologies 18/28/38/68800 SuperVGA",
    "Ahead V5000 Ver A SuperVGA",
    "Ahead V5000 Ver B SuperVGA",
    "Chips and Technologies 82C450/1/2/3/5/6/7 SuperVGA",
    "Cirrus Logic CL-GD 5xx,6xx,28xx,54xx,62xx SuperVGA",
    "Everex EV236/6xx Micro Enhancer SuperVGA",
    "Genoa 61/62/63/64/6600 SuperVGA",
    "NCR 77C21/22/22E/22E+ SuperVGA",
    "Oak Technologies OTI-037/67/77/87C SuperVGA",
    "Paradise/Western Digital PVGA1A,WD90C00/1x/2x/3x SuperVGA",
    "Realtek RT3106 SuperVGA",
    "Trident 8800CS,8900B/C/CL/CX,90x0 SuperVGA",
    "Tseng Labs ET3000-AX/BX/BP SuperVGA",
    "Tseng Labs ET4000/W32/W32I SuperVGA",
    "VESA compatible SuperVGA",
    "Video 7 HT-208/16 SuperVGA",
    "Avance Logic AL2101 SuperVGA",
    "MXIC MX68000/10 SuperVGA",
    "Primus P2000 SuperVGA",
};
// A card the kit did not put a name to still reads as a sentence.
constexpr std::string_view kUnknownChipset = "Unknown SuperVGA";

}  // namespace

std::string_view ChipsetName(int16_t code) {
  if (code < 1 || code > int16_t(kChipsetNames.size())) return kUnknownChipset;
  return kChipsetNames[size_t(code - 1)];
}
