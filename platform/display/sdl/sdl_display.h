#pragma once
// The window backend: the PC in an SDL2 window with keyboard, mouse and sound.
#include <memory>
#include <string>

#include "platform/pc/host.h"

namespace sdl {

// A window titled after the running program; nullptr when no window can be opened.
std::unique_ptr<host::Display> OpenWindow(const std::string& title);

}  // namespace sdl
