#pragma once
// Narrowing the listing with a file mask, and tagging files by a typed extension or all off.
#include <cstdint>
#include <string>

extern std::string savedName;   // the entry the cursor returns to after a mask change
extern int16_t restoreCursor;

// F2: asks for a mask; the browser must then be re-entered (it rescans).
void ChangeFileMask();
// F7: tags every file whose name holds "." and the typed text (all files when nothing is typed).
void TagByMask();
// F8.
void UntagAll();
// The prompt on row 15, sliding in (in = true) or out with a bright edge.
void SlidePrompt(const std::string& text, bool in);
