/*
 * Opens windows and sound output through a module loaded at run time, looking up each entry point
 * by name in one shared handle, so a run that asks for neither never loads it.
 */
#include "platform/display/window_module.h"

#include <dlfcn.h>

#include <cstdio>

#include "platform/pc/installed_path.h"

namespace display {
namespace {

std::string ModulePath() {
  return pc::InstalledElseBuilt(BRISEN_INSTALLED_MODULE, pc::Installed::File, BRISEN_BUILT_MODULE);
}

// Loaded once and kept: SDL's threads and exit handlers outlive any one window.
void* Module(std::string* error) {
  static void* module = nullptr;
  static std::string failure;
  // A failed load is remembered too: later calls return null with the same text and do not try
  // again.
  if (!module && failure.empty()) {
    module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) failure = dlerror();
  }
  if (!module && error) *error = failure;
  return module;
}

template <typename Entry>
Entry Find(const char* name, std::string* error = nullptr) {
  void* module = Module(error);
  return module ? reinterpret_cast<Entry>(dlsym(module, name)) : nullptr;
}

}  // namespace

std::unique_ptr<host::Display> OpenWindow(const std::string& title) {
  std::string error;
  auto open = Find<OpenWindowEntry>(kOpenWindowEntry, &error);
  if (!open) {
    // An empty error here means the module loaded but lacks the entry.
    std::fprintf(stderr, "%s: no window: %s\n", title.c_str(), error.empty() ? "the window module is incomplete" : error.c_str());
    return nullptr;
  }
  return std::unique_ptr<host::Display>(open(title.c_str()));
}

std::unique_ptr<SoundOutput> OpenSoundOutput() {
  // No error is asked for: a null result leaves the terminal display with its bell.
  auto open = Find<OpenSoundOutputEntry>(kOpenSoundOutputEntry);
  return std::unique_ptr<SoundOutput>(open ? open() : nullptr);
}

}  // namespace display
