#include "render/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace render {
namespace {

// Scratch files are named by this prefix, the writing process and a count: short whatever the
// picture's name, and a later run tells by the process whether their writer is gone.
constexpr std::string_view kScratchPrefix = ".brisen-render-";

// For the signal handler, which may only unlink: the folder and the name of the file being written.
int outputFolder = -1;
char scratchName[64];
volatile std::sig_atomic_t writing = 0;

void OnSignal(int number) {
  if (writing) unlinkat(outputFolder, scratchName, 0);
  std::signal(number, SIG_DFL);
  std::raise(number);
}

// Signals wait while the scratch file comes or goes and `writing` follows it.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// A new file of its own, with the permissions any program would create it with; a name left by
// an earlier process of the same number is passed over.
int CreateScratch() {
  static unsigned long count = 0;
  SignalsHeld held;
  for (;;) {
    std::snprintf(scratchName, sizeof scratchName, "%.*s%ld-%lu", int(kScratchPrefix.size()), kScratchPrefix.data(),
                  long(getpid()), count++);
    int fd = openat(outputFolder, scratchName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      writing = fd >= 0;
      return fd;
    }
  }
}

// Moves the finished file to its name: without replacing, the move fails on an existing name.
bool MoveIntoPlace(const char* from, const char* to, bool replace, bool& exists) {
  exists = false;
  if (replace) return renameat(outputFolder, from, outputFolder, to) == 0;
  if (renameat2(outputFolder, from, outputFolder, to, RENAME_NOREPLACE) == 0) return true;
  if (errno == EINVAL || errno == ENOSYS) {
    // A file system without the exclusive move: a hard link fails on an existing name as well.
    if (linkat(outputFolder, from, outputFolder, to, 0) == 0) {
      unlinkat(outputFolder, from, 0);
      return true;
    }
  }
  exists = errno == EEXIST;
  return false;
}

// The process that wrote a scratch file, by its name; 0 for any other name.
pid_t WriterOf(std::string_view name) {
  if (!name.starts_with(kScratchPrefix)) return 0;
  name.remove_prefix(kScratchPrefix.size());
  long pid = 0;
  unsigned long count = 0;
  auto [pidEnd, pidError] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (pidError != std::errc() || pid <= 0 || pidEnd == name.data() + name.size() || *pidEnd != '-') return 0;
  auto [end, error] = std::from_chars(pidEnd + 1, name.data() + name.size(), count);
  return error == std::errc() && end == name.data() + name.size() && pidEnd + 1 != end ? pid_t(pid) : 0;
}

// A run killed outright leaves its scratch file; one whose writer still runs is another run's
// and stays. A folder that cannot be listed is left as it is.
void RemoveScratchOfEndedRuns() {
  DIR* listing = fdopendir(openat(outputFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!listing) return;
  while (const dirent* entry = readdir(listing)) {
    pid_t writer = WriterOf(entry->d_name);
    if (writer > 0 && kill(writer, 0) != 0 && errno == ESRCH) unlinkat(outputFolder, entry->d_name, 0);
  }
  closedir(listing);
}

bool MakeFolder(const std::string& folder, std::string& why) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  if (std::filesystem::exists(std::filesystem::symlink_status(folder, error))) {
    why = "not a folder";
    return false;
  }
  std::filesystem::create_directories(folder, error);
  if (!error) return true;
  why = "cannot make it: " + error.message();
  return false;
}

}  // namespace

bool OpenOutputFolder(const std::string& folder, std::string& why) {
  if (!MakeFolder(folder, why)) return false;
  // A folder that may be written but not listed serves as well.
  outputFolder = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (outputFolder < 0) {
    why = std::string("cannot open it: ") + std::strerror(errno);
    return false;
  }
  RemoveScratchOfEndedRuns();
  return true;
}

bool InOutputFolder(const std::string& name) {
  struct stat there;
  return fstatat(outputFolder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
}

Placed PlaceFile(const std::string& name, bool replace, const std::function<bool(FILE*)>& write, std::string& why) {
  if (!replace && InOutputFolder(name)) return Placed::Exists;
  int fd = CreateScratch();
  if (fd < 0) {
    why = std::string("cannot write into the output folder: ") + std::strerror(errno);
    return Placed::Failed;
  }
  FILE* out = fdopen(fd, "wb");
  errno = 0;
  bool written = out && write(out);
  int writeError = errno;
  bool closed = out ? std::fclose(out) == 0 : close(fd) == 0;
  if (written && !closed) writeError = errno;
  bool exists = false, placed;
  int placeError;
  {
    SignalsHeld held;
    placed = written && closed && MoveIntoPlace(scratchName, name.c_str(), replace, exists);
    placeError = errno;
    if (!placed) unlinkat(outputFolder, scratchName, 0);
    writing = 0;
  }
  if (placed) return Placed::Written;
  if (exists) return Placed::Exists;
  int error = written && closed ? placeError : writeError;
  // Without a reason from the host the picture library gave up on its own account.
  why = std::string("cannot write its picture: ") + (error ? std::strerror(error) : "the picture cannot be encoded");
  return Placed::Failed;
}

void RemoveScratchOnSignals() {
  // The signals whose default ends the process, those of a crash left out (their own handlers,
  // a sanitizer's say, keep them; the next run removes what such an end leaves).
  int endings[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGPIPE, SIGALRM, SIGTERM,   SIGUSR1, SIGUSR2,
                   SIGPOLL, SIGPROF, SIGVTALRM, SIGXCPU, SIGXFSZ, SIGSTKFLT, SIGPWR};
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigfillset(&action.sa_mask);
  auto handle = [&](int number) {
    struct sigaction now;
    // Ignored stays ignored, but for SIGTERM: it is also how a worker hears that the main process is gone.
    if (sigaction(number, nullptr, &now) == 0 && (now.sa_handler != SIG_IGN || number == SIGTERM))
      sigaction(number, &action, nullptr);
  };
  for (int number : endings) handle(number);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) handle(number);
}

}  // namespace render
