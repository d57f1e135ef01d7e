#include "render/output_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

namespace render {
namespace {

// The file being written, for the signal handler: a fixed buffer, as the handler may only unlink.
char scratchPath[4096];
volatile std::sig_atomic_t writing = 0;

void OnSignal(int number) {
  if (writing) unlink(scratchPath);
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

int CreateScratch() {
  SignalsHeld held;
  int fd = mkostemp(scratchPath, O_CLOEXEC);
  writing = fd >= 0;
  return fd;
}

// A new file's permissions as any program would create it (mkostemp's own are owner-only).
mode_t CreationMode() {
  static const mode_t mode = [] {
    mode_t mask = umask(0);
    umask(mask);
    return mode_t(0666 & ~mask);
  }();
  return mode;
}

// Moves the finished file to its name: without replacing, the move fails on an existing name.
bool MoveIntoPlace(const std::string& from, const std::string& to, bool replace, bool& exists) {
  exists = false;
  if (replace) return std::rename(from.c_str(), to.c_str()) == 0;
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EINVAL || errno == ENOSYS) {
    // A file system without the exclusive move: a hard link fails on an existing name as well.
    if (link(from.c_str(), to.c_str()) == 0) {
      unlink(from.c_str());
      return true;
    }
  }
  exists = errno == EEXIST;
  return false;
}

}  // namespace

Placed PlaceFile(const std::string& folder, const std::string& name, bool replace,
                 const std::function<bool(FILE*)>& write, std::string& why) {
  std::string target = folder + "/" + name;
  struct stat there;
  if (!replace && lstat(target.c_str(), &there) == 0) return Placed::Exists;
  std::string scratch = folder + "/." + name + ".XXXXXX";
  if (scratch.size() >= sizeof scratchPath) {
    why = "cannot write " + target + ": " + std::strerror(ENAMETOOLONG);
    return Placed::Failed;
  }
  std::memcpy(scratchPath, scratch.c_str(), scratch.size() + 1);
  int fd = CreateScratch();
  if (fd < 0) {
    why = "cannot write into " + folder + ": " + std::strerror(errno);
    return Placed::Failed;
  }
  scratch = scratchPath;
  fchmod(fd, CreationMode());
  FILE* out = fdopen(fd, "wb");
  bool written = out && write(out);
  int writeError = errno;
  bool closed = out ? std::fclose(out) == 0 : close(fd) == 0;
  bool exists = false, placed;
  int placeError;
  {
    SignalsHeld held;
    placed = written && closed && MoveIntoPlace(scratch, target, replace, exists);
    placeError = errno;
    if (!placed) unlink(scratch.c_str());
    writing = 0;
  }
  if (placed) return Placed::Written;
  if (exists) return Placed::Exists;
  why = "cannot write " + target + ": " + std::strerror(written && closed ? placeError : writeError);
  return Placed::Failed;
}

void RemoveScratchOnSignals() {
  for (int number : {SIGINT, SIGTERM, SIGHUP}) std::signal(number, OnSignal);
}

bool MakeOutputFolder(const std::string& folder, std::string& why) {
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

}  // namespace render
