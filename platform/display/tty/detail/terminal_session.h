#pragma once
// The controlling terminal, taken over for a run: raw input (Ctrl+C and Ctrl+Z still signal),
// the alternate screen, no cursor, no line wrap, mouse reporting. It is given back as it was when
// the run ends, on Ctrl+Z (and taken again on resume), on every request to end that the process
// does not ignore (SIGINT, SIGTERM, SIGHUP...) before the handler that was there runs, and before
// the process dies of a crash signal.
#include <string>
#include <string_view>

namespace tty::session {

// Takes the terminal; false when the process has none.
bool Open();
// Gives the terminal back, then writes `epilogue` on the normal screen (the program's last screen).
void Close(std::string_view epilogue);

// Writes all the bytes, unless the terminal has been given back or is gone.
void Write(std::string_view bytes);
// Appends what has arrived, without waiting; false once the terminal is gone (a read that fails
// or finds its end, a write that fails as after a hang-up).
bool Read(std::string& bytes);
// Sleeps until input arrives, a signal comes or `milliseconds` pass.
void WaitForInput(int milliseconds);
// Ctrl+Z and resuming, in the program's flow: after a SIGTSTP, gives the terminal back and stops
// the process until it is continued; after either, takes the terminal again (see TakeRedraw).
void FollowJobControl();
struct TerminalSize {
  int columns = 80, rows = 25;
  int pixelWidth = 0, pixelHeight = 0;  // 0 where the terminal does not say
};
// The terminal's size (80x25 cells when it does not say).
TerminalSize Size();
// Whether the picture must be drawn anew since the last call (resized, or resumed after Ctrl+Z).
bool TakeRedraw();

}  // namespace tty::session
