#pragma once
// modloader's end screen: 4000 bytes of character and attribute pairs, row by row. A quotation on
// rows 2-5, the Brisen logo on rows 7-15, the group's board advertised on rows 17-21 (the DOS
// prompt comes back on row 21, inside it), rows 22-25 empty.
#include <string>

namespace modloader_art {

std::string MakeEndScreen();

}  // namespace modloader_art
