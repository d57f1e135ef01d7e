/*
 * Reads a block at a given offset with pread, leaving the descriptor's own position alone.
 */
#include "platform/dos/detail/host_read.h"

#include <unistd.h>

#include <cerrno>

namespace dos {

int64_t ReadHostAt(int fd, void* into, size_t count, uint64_t offset) {
  auto* bytes = static_cast<uint8_t*>(into);
  size_t got = 0;
  while (got < count) {
    ssize_t n = pread(fd, bytes + got, count - got, off_t(offset + got));
    if (n < 0 && errno == EINTR) continue;
    // Bytes read before an error are still returned; -1 means none arrived.
    if (n < 0 && got == 0) return -1;
    if (n <= 0) break;
    got += size_t(n);
  }
  return int64_t(got);
}

}  // namespace dos
