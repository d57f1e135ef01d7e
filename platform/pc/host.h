#pragma once
// What the PC needs from whatever shows it: present a frame, bring in input, play the mix.
// Backends (headless, sdl, tty) implement it; platform/run attaches one per run.
#include <optional>
#include <string>

#include "platform/sauce/sauce_record.h"
#include "platform/time/clock.h"
#include "platform/vga/vga.h"

namespace host {

// What the title tells beside the program's name (see pc/title.h).
struct TitleFacts {
  std::string entryName;  // the real name of the file or folder the program shows or points at; "" none
  bool folder = false;
  std::optional<sauce::Record> sauce;
  int listed = 0, total = 0;  // listed < total: the program's list holds only its folder's first entries
};

class Display {
 public:
  virtual ~Display() = default;
  // A new picture; called at most about 70 times a second of machine time.
  virtual void Present(const vga::Frame& frame) = 0;
  // Takes in host input: keys into the keyboard (host_keys.h), moves and buttons into the mouse;
  // may end the run (window closed).
  virtual void Pump() = 0;
  // Whether a pointer device exists (the mouse driver installs itself by default when it does).
  virtual bool HasPointer() const = 0;
  // Machine time of the next scripted event (virtual time), so that waits stop there.
  virtual std::optional<timing::Micros> NextEventTime() const { return std::nullopt; }
  // A keyboard poll or read found the buffer empty, the host's keys served. A script that is
  // used up ends the run here.
  virtual void InputStarved() {}
  // Whether frames should be rendered at all (a headless run renders only for its shots).
  virtual bool WantsFrames() const { return true; }
  // Machine time before which nothing looks at the picture: no frame is shown and no shot, key,
  // click or end comes (a headless script's next step). 0: it may be looked at any time.
  virtual timing::Micros UnwatchedUntil() const { return 0; }
  // Real time: gives the processor up for at most `duration`, returning early when host input
  // arrives (a window wakes on its events). Whether input may have come: false only where the
  // wait saw none, and the display need not be pumped again at once.
  virtual bool WaitForInput(timing::Micros duration);
  // The program has ended and its shutdown hooks have run. A window keeps the last picture up,
  // as a monitor did after a DOS program, until the user dismisses it (not after a close or an
  // end request); other backends return at once.
  virtual void ProgramEnded() {}
  // The program shows something new, for the title of the window or the terminal.
  virtual void ShowTitle(const TitleFacts&) {}
};

void Attach(Display* display);  // nullptr: nothing attached (frames dropped, no input)
Display* Attached();

// Called from inside waits and polls: pumps input, hands the keys on that may go (host_keys.h)
// and presents a frame when one is due.
void Service();
// Real time: when the display next needs serving by itself (a frame held back by the frame rate,
// a blink phase turning).
timing::Micros NextServiceTime(timing::Micros now);
// Real time: waits until `when` or until host input arrives; the next Service takes it in.
void WaitUntil(timing::Micros when);
// Real time, a poll that found nothing: rests until anything the program or the picture could
// show changes (the next frame, blink phase or clock tick, or host input), serving the display.
void Rest();
// The attached display's UnwatchedUntil (0 when none is attached): drawing that the program
// draws over before then may be left out, as long as the picture is whole again by then.
timing::Micros UnwatchedUntil();
// Ends the running program at the next Service (Ctrl+C, SIGTERM); safe in a signal handler.
void RequestEnd();
// Whether an end was requested for the run of the attached display (also just before it was attached).
bool EndRequested();

}  // namespace host
