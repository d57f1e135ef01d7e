#pragma once
// The C run time's standard output and console keyboard, as printf, getch and kbhit gave them:
// text goes through DOS to the console, which puts each character out by the BIOS teletype
// (in graphics modes the BIOS draws it, in colour 7).
#include <string_view>

namespace runtime {

// Text-mode output: "\n" goes out as CR LF; BEL sounds the bell.
void WriteStandardOutput(std::string_view text);
// getch: waits for a key and takes it, without echo.
void WaitAndTakeKey();
// while (!kbhit()): waits until a key is there and leaves it in the buffer.
void WaitForKeyLeftPending();

}  // namespace runtime
