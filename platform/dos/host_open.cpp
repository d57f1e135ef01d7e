/*
 * Opens and resolves host paths, including absolute ones beyond the system's length limit. Both
 * functions try the plain call first and turn to directory descriptors only on ENAMETOOLONG.
 * RealHostPath then changes the working directory of the whole process for a moment, so no other
 * thread may rely on relative paths meanwhile.
 */
#include "platform/dos/host_open.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace dos {

void HostFd::Reset() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

int OpenHostPath(const std::string& path, int flags) {
  int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd >= 0 || errno != ENAMETOOLONG || path.empty() || path[0] != '/') return fd;
  HostFd folder(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  size_t start = 1;
  for (;;) {
    if (!folder.IsOpen()) return -1;
    size_t end = path.find('/', start);
    if (end == std::string::npos) return openat(folder.fd(), path.c_str() + start, flags | O_CLOEXEC);
    // Empty parts are passed over: "/a//b" opens a, then b inside it.
    if (end > start) {
      std::string name = path.substr(start, end - start);
      // openat runs before the assignment closes the parent, which the lookup still needs.
      folder = HostFd(openat(folder.fd(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    start = end + 1;
  }
}

std::string RealHostPath(const std::string& path) {
  auto named = [](char* real) {
    std::unique_ptr<char, decltype(&std::free)> owned(real, &std::free);
    return owned ? std::string(real) : std::string();
  };
  // getcwd, unlike realpath, names a folder nested deeper than PATH_MAX.
  if (path == ".") return named(getcwd(nullptr, 0));
  errno = 0;
  if (std::string real = named(realpath(path.c_str(), nullptr)); !real.empty() || errno != ENAMETOOLONG) return real;
  // Deeper than realpath goes: entered by descriptor and named from inside.
  HostFd folder(OpenHostPath(path, O_PATH | O_DIRECTORY));
  HostFd here(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder.IsOpen() || !here.IsOpen() || fchdir(folder.fd()) != 0) return "";
  std::string real = named(getcwd(nullptr, 0));
  // The name counts only if the process got back to the folder it started in.
  return fchdir(here.fd()) == 0 ? real : "";
}

}  // namespace dos
