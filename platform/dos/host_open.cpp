/*
 * Opens host paths with one plain call, and walks down from the root only when the host refuses an
 * absolute path as too long.
 */
#include "platform/dos/host_open.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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
    if (end > start) {
      std::string name = path.substr(start, end - start);
      // The next folder is opened relative to the current one before the assignment closes it.
      folder = HostFd(openat(folder.fd(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    start = end + 1;
  }
}

}  // namespace dos
