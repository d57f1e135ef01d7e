#include "platform/display/window_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

namespace display {
namespace {

// The installed module lies at a fixed place from the programs' folder; a program run from the
// build (a test, a benchmark) takes the one built.
std::string ModulePath() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  std::filesystem::path installed = program.parent_path() / BRISEN_INSTALLED_MODULE;
  if (!error && std::filesystem::exists(installed, error)) return installed.string();
  return BRISEN_BUILT_MODULE;
}

// Loaded once and kept: SDL's threads and exit handlers outlive any one window.
void* Module(std::string* error) {
  static void* module = nullptr;
  static std::string failure;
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
    std::fprintf(stderr, "%s: no window: %s\n", title.c_str(), error.empty() ? "the window module is incomplete" : error.c_str());
    return nullptr;
  }
  return std::unique_ptr<host::Display>(open(title.c_str()));
}

std::unique_ptr<SoundOutput> OpenSoundOutput() {
  auto open = Find<OpenSoundOutputEntry>(kOpenSoundOutputEntry);
  return std::unique_ptr<SoundOutput>(open ? open() : nullptr);
}

}  // namespace display
