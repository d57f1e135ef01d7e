#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/display/headless/headless.h"
#include "platform/display/sdl/sdl_display.h"
#include "platform/display/tty/tty_display.h"
#include "platform/run/run.h"

namespace run {
namespace {

constexpr int kBadSetup = 2;

volatile std::sig_atomic_t signalsSeen = 0;

// The first Ctrl+C asks the program to end through its shutdown hooks; a second one does not wait.
void OnSignal(int number) {
  if (signalsSeen) _exit(128 + number);
  signalsSeen = 1;
  host::RequestEnd();
}

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string ChosenDisplay() {
  std::string chosen = Environment("BRISEN_DISPLAY");
  if (!chosen.empty()) return chosen;
  if (!Environment("DISPLAY").empty() || !Environment("WAYLAND_DISPLAY").empty()) return "window";
  return isatty(STDOUT_FILENO) ? "terminal" : "headless";
}

// Only a regular file: a FIFO or a device named by mistake must not hang the start.
bool ReadScript(const std::string& path, std::string& text, std::string& error) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    error = std::strerror(errno);  // the real reason: missing, or a folder on the way that is closed
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "not a regular file";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (!file.is_open() || file.bad()) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

// Made absolute while the working directory exists; a vanished one leaves the path as it is.
std::filesystem::path Absolute(const std::string& path) {
  std::error_code vanished;
  std::filesystem::path absolute = std::filesystem::absolute(path, vanished);
  return vanished ? std::filesystem::path(path) : absolute;
}

int RunHeadless(const char* programName, const std::function<void()>& program) {
  std::vector<headless::Step> steps;
  std::string scriptPath = Environment("BRISEN_SCRIPT");
  std::filesystem::path shotsDir;  // no script, no shots
  if (!scriptPath.empty()) {
    std::string text, error;
    if (!ReadScript(scriptPath, text, error)) {
      std::fprintf(stderr, "%s: cannot read the script %s: %s\n", programName, scriptPath.c_str(), error.c_str());
      return kBadSetup;
    }
    if (!headless::ParseScript(text, steps, error)) {
      std::fprintf(stderr, "%s: %s: %s\n", programName, scriptPath.c_str(), error.c_str());
      return kBadSetup;
    }
    shotsDir = Absolute(scriptPath).parent_path();
  }
  if (std::string shots = Environment("BRISEN_SHOTS"); !shots.empty()) shotsDir = Absolute(shots);

  headless::Display display(std::move(steps), shotsDir.string());
  if (std::string audio = Environment("BRISEN_AUDIO"); !audio.empty() && !display.RecordAudio(audio)) {
    std::fprintf(stderr, "%s: cannot write the sound to %s: %s\n", programName, audio.c_str(), std::strerror(errno));
    return kBadSetup;
  }
  pc::Config config;
  config.virtualTime = true;
  return display.PlayOnAfterEnd(RunOn(display, config, program));
}

}  // namespace

int Main(const char* programName, const std::function<void()>& program) {
  InstallSignalHandlers();
  std::string chosen = ChosenDisplay();
  if (chosen == "window") {
    if (auto window = sdl::OpenWindow(programName)) return RunOn(*window, pc::Config{}, program);
    std::fprintf(stderr, "%s: no window could be opened; running headless\n", programName);
  } else if (chosen == "terminal") {
    // The terminal is given back before the status leaves, whatever ends the process after.
    if (auto terminal = tty::OpenTerminal(programName)) return RunOn(*terminal, pc::Config{}, program);
    std::fprintf(stderr, "%s: there is no terminal to draw in; running headless\n", programName);
  } else if (chosen != "headless") {
    std::fprintf(stderr, "%s: BRISEN_DISPLAY must be window, terminal or headless, not \"%s\"\n", programName,
                 chosen.c_str());
    return kBadSetup;
  }
  return RunHeadless(programName, program);
}

}  // namespace run
