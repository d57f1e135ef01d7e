#pragma once
// The terminal backend: the PC in the terminal it was started from, drawn in characters (text
// modes as their code page 437 glyphs, graphics modes as half blocks), with the keyboard and the
// mouse of the terminal, and the sound on the host's sound device or as the terminal's bell.
#include <memory>
#include <string>

#include "platform/pc/host.h"

namespace tty {

// The terminal of the process for a program of that name; nullptr when the process has none, or
// one that cannot draw (TERM=dumb).
// Destroying it gives the terminal back, with the program's last text screen left on it.
std::unique_ptr<host::Display> OpenTerminal(const std::string& programName);

}  // namespace tty
