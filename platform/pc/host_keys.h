#pragma once
// The keys on their way from the host to the BIOS's buffer: the one queue that every backend
// fills. It is the PC's keyboard: it hands its keystrokes on only while interrupts are on (cpu.h)
// and keeps at most 16 meanwhile. Each service of the display (host.h) hands on what may go.
#include <cstddef>

#include "platform/bios/keyboard.h"

namespace host {

// A key pressed on the host's keyboard (a window's): it reaches the buffer at once, as a
// keystroke does, and a full buffer drops it.
void PressKey(bios::Key key);
// A key that may come faster than anyone types (a terminal's paste, a script's "type"): it
// reaches the buffer once the program has taken every key before it, so none is dropped.
void TypeKey(bios::Key key);
// The keys not handed on yet.
size_t KeysWaiting();

// What may go now goes to the buffer: the keys pressed, and the next typed key when the buffer
// is empty.
void HandOnKeys();
// A machine reset: the keys waiting go.
void DropKeys();

}  // namespace host
