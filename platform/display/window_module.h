#pragma once
// The window backend and the host's sound output live in a module of their own, loaded at the
// first window or sound: a terminal or headless run then loads neither SDL nor the window
// system's libraries. The module takes the machine's functions from the program that loads it.
#include <memory>
#include <string>

#include "platform/pc/host.h"

namespace display {

// The machine's mix played on the host's sound device; without a device it plays to nobody.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual bool Playing() const = 0;
};

// A window titled after the running program; nullptr (and why, on stderr) when none can be opened.
std::unique_ptr<host::Display> OpenWindow(const std::string& title);
// nullptr when the module cannot be loaded.
std::unique_ptr<SoundOutput> OpenSoundOutput();

// What the module exports.
using OpenWindowEntry = host::Display* (*)(const char* title);
using OpenSoundOutputEntry = SoundOutput* (*)();
constexpr char kOpenWindowEntry[] = "BrisenOpenWindow";
constexpr char kOpenSoundOutputEntry[] = "BrisenOpenSoundOutput";

}  // namespace display
