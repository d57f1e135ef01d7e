#pragma once
// What every fuzz target shares: a scratch folder that the input is written into as a file, and
// a run of a program on a fresh virtual-time machine whose keyboard is never empty.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/bios/keyboard.h"

namespace fuzz {

// The process's own scratch folder (made at the first call, removed at exit).
const std::string& ScratchDir();
// Writes the input as a file of the scratch folder, replacing what was there.
void WriteInput(const std::string& name, const uint8_t* data, size_t size);

// Runs program on a fresh machine with the scratch folder current. Every poll that finds the
// keyboard empty is answered with the next key of `keys`, then with Enter for ever, so that a
// viewer never waits for a user.
void Run(const std::function<void()>& program, std::deque<bios::Key> keys = {});

}  // namespace fuzz
