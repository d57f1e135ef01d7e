#pragma once
// The title of the window or the terminal, outside the PC's screen. A program tells the host what
// it shows by its DOS name; the host names it as the user knows it: its real name and, for art
// that carries one, what its SAUCE record says.
#include <string>

namespace pc {

// The file or folder the program shows or points at, as a DOS path it would open ("ACTIVI~1.ANS",
// "ART\" for a folder); "" for none.
void TitleEntry(const std::string& dosPath);
// The program's list holds only the first `listed` of the `total` entries of its folder; `listed`
// equal to `total` (or 0, 0): all of them.
void TitleListCut(int listed, int total);
// Back to no entry and no cut, as a fresh machine starts.
void ResetTitle();

}  // namespace pc
