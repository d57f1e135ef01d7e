#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/common/quoted_text.h"
#include "platform/display/headless/headless.h"
#include "platform/display/tty/tty_display.h"
#include "platform/display/window_module.h"
#include "platform/pc/ending_signals.h"
#include "platform/run/machine_setting.h"
#include "platform/run/run.h"

namespace run {
namespace {

constexpr int kBadSetup = 2;

// The signal that ended the run, 0 while none came.
volatile std::sig_atomic_t endingSignal = 0;

// The first signal asks the program to end through its shutdown hooks; a second one does not wait.
void OnSignal(int number) {
  if (endingSignal) _exit(128 + number);
  endingSignal = number;
  host::RequestEnd();
}

// For one run: every request to end (see pc/ending_signals.h) ends the program through its
// shutdown hooks. One that the process was started with ignored stays ignored (SIGHUP under nohup,
// SIGPIPE from a parent that ignores it), except the keyboard's SIGINT and SIGQUIT, which a shell
// ignores in its background jobs, and SIGTERM: those always end it.
class SignalHandlers {
 public:
  SignalHandlers() {
    endingSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : pc::EndRequestSignals()) {
      if (pc::ActionIs(number, SIG_IGN) && number != SIGINT && number != SIGQUIT && number != SIGTERM) continue;
      struct sigaction before;
      if (sigaction(number, &action, &before) == 0) replaced_.push_back({number, before});
    }
  }
  ~SignalHandlers() {
    for (const auto& [number, before] : replaced_) sigaction(number, &before, nullptr);
  }
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;

 private:
  std::vector<std::pair<int, struct sigaction>> replaced_;
};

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

// Scripts are played from memory, their steps taking about twelve times the script's size.
constexpr off_t kLongestScript = 4 << 20;
constexpr char kTooLong[] = "longer than 4 MiB, the most a script may be";

// Reads all of an open regular file, but never more than one byte past the limit.
bool ReadAtMost(int fd, std::string& text, std::string& error) {
  char chunk[65536];
  while (text.size() <= size_t(kLongestScript)) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    text.append(chunk, size_t(n));
  }
  error = kTooLong;  // grown since it was looked at
  return false;
}

// Only a regular file: a FIFO or a device named by mistake must not hang the start.
bool ReadScript(const std::string& path, std::string& text, std::string& error) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);  // the real reason: missing, or a folder on the way that is closed
    return false;
  }
  struct stat info;
  bool read = false;
  if (fstat(fd, &info) != 0)
    error = std::strerror(errno);
  else if (!S_ISREG(info.st_mode))
    error = "not a regular file";
  else if (info.st_size > kLongestScript)
    error = kTooLong;
  else
    read = ReadAtMost(fd, text, error);
  close(fd);
  return read;
}

// Made absolute while the working directory exists; a vanished one leaves the path as it is.
std::filesystem::path Absolute(const std::string& path) {
  std::error_code vanished;
  std::filesystem::path absolute = std::filesystem::absolute(path, vanished);
  return vanished ? std::filesystem::path(path) : absolute;
}

int RunHeadless(const char* programName, pc::Config config, const std::function<void()>& program) {
  std::vector<headless::Step> steps;
  std::string scriptPath = Environment("BRISEN_SCRIPT");
  std::filesystem::path shotsDir;  // no script, no shots
  if (!scriptPath.empty()) {
    std::string text, error;
    if (!ReadScript(scriptPath, text, error)) {
      std::fprintf(stderr, "%s: cannot read the script %s: %s\n", programName, display::Quoted(scriptPath).c_str(),
                   error.c_str());
      return kBadSetup;
    }
    if (!headless::ParseScript(text, steps, error)) {
      std::fprintf(stderr, "%s: %s: %s\n", programName, display::Quoted(scriptPath).c_str(), error.c_str());
      return kBadSetup;
    }
    shotsDir = Absolute(scriptPath).parent_path();
  }
  if (std::string shots = Environment("BRISEN_SHOTS"); !shots.empty()) shotsDir = Absolute(shots);

  headless::Display display(std::move(steps), shotsDir.string());
  if (std::string audio = Environment("BRISEN_AUDIO"); !audio.empty() && !display.RecordAudio(audio)) {
    std::fprintf(stderr, "%s: cannot write the sound to %s: %s\n", programName, display::Quoted(audio).c_str(),
                 std::strerror(errno));
    return kBadSetup;
  }
  config.virtualTime = true;
  int status = RunOn(display, config, program);
  return endingSignal ? status : display.PlayOnAfterEnd(status);
}

// As a shell reports a program that a signal ended, though this one ended in good order.
int StatusAfterSignal(int status) { return endingSignal ? 128 + endingSignal : status; }

// The program on the machine and the display that the environment chooses.
int RunProgram(const char* programName, pc::Config config, const std::function<void()>& program) {
  std::string error;
  if (!ReadMachineSetting(Environment("BRISEN_MACHINE"), config, error)) {
    std::fprintf(stderr, "%s: BRISEN_MACHINE: %s\n", programName, error.c_str());
    return kBadSetup;
  }
  SignalHandlers handlers;
  std::string chosen = ChosenDisplay();
  if (chosen == "window") {
    if (auto window = display::OpenWindow(programName)) return StatusAfterSignal(RunOn(*window, config, program));
    std::fprintf(stderr, "%s: no window could be opened; running headless\n", programName);
  } else if (chosen == "terminal") {
    // The terminal is given back before the status leaves, whatever ends the process after.
    if (auto terminal = tty::OpenTerminal(programName)) return StatusAfterSignal(RunOn(*terminal, config, program));
    std::fprintf(stderr, "%s: there is no terminal to draw in; running headless\n", programName);
  } else if (chosen != "headless") {
    std::fprintf(stderr, "%s: BRISEN_DISPLAY must be window, terminal or headless, not %s\n", programName,
                 display::Quoted(chosen).c_str());
    return kBadSetup;
  }
  return StatusAfterSignal(RunHeadless(programName, config, program));
}

}  // namespace

int Main(const char* programName, const std::function<void()>& program) {
  return RunProgram(programName, pc::Config{}, program);
}

int Main(int argc, char** argv, const ProgramInfo& info, const std::function<void()>& program) {
  StartRequest request = ReadArguments(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), info);
  if (request.exitStatus >= 0) {
    std::fputs(request.message.c_str(), request.exitStatus == 0 ? stdout : stderr);
    return request.exitStatus;
  }
  pc::Config config;
  config.hostStartDir = request.hostStartDir;
  config.hostStartFile = request.hostStartFile;
  config.startOptions = std::move(request.options);
  return RunProgram(info.name, config, program);
}

}  // namespace run
