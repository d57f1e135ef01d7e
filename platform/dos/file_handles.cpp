#include "platform/dos/file_handles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/host_open.h"
#include "platform/dos/path_resolution.h"
#include "platform/time/clock.h"

namespace dos {
namespace {

// Handles 0-4 belong to the standard devices, as under DOS; 20 files may be open at once.
constexpr uint16_t kFirstHandle = 5;
std::array<HostFd, 20> files;

HostFd* FileFor(uint16_t handle) {
  if (handle < kFirstHandle || size_t(handle - kFirstHandle) >= files.size()) return nullptr;
  HostFd& file = files[handle - kFirstHandle];
  return file.IsOpen() ? &file : nullptr;
}

}  // namespace

uint16_t Open(const std::string& path, uint16_t* handle) {
  NamedEntry entry;
  if (uint16_t error = ResolveEntry(path, &entry)) return error;
  if (entry.directory) return kAccessDenied;
  size_t slot = 0;
  while (slot < files.size() && files[slot].IsOpen()) ++slot;
  if (slot == files.size()) return kTooManyOpenFiles;
  // Non-blocking, so that a FIFO slipped in after the listing can never hold the program up.
  HostFd file(OpenHostPath(entry.hostPath, O_RDONLY | O_NONBLOCK));
  if (!file.IsOpen()) return errno == ENOENT ? kFileNotFound : kAccessDenied;
  struct stat info;
  if (fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return kFileNotFound;
  files[slot] = std::move(file);
  *handle = uint16_t(kFirstHandle + slot);
  return 0;
}

uint16_t Read(uint16_t handle, void* buffer, uint16_t count, uint16_t* bytesRead) {
  *bytesRead = 0;
  HostFd* file = FileFor(handle);
  if (!file) return kInvalidHandle;
  auto* out = static_cast<uint8_t*>(buffer);
  while (*bytesRead < count) {
    ssize_t n = read(file->fd(), out + *bytesRead, count - *bytesRead);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return kAccessDenied;
    if (n == 0) break;
    *bytesRead = uint16_t(*bytesRead + n);
  }
  if (*bytesRead > 0) timing::MarkBusy();
  return 0;
}

uint16_t Seek(uint16_t handle, int32_t offset, int origin, uint32_t* position) {
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  HostFd* file = FileFor(handle);
  if (!file) return kInvalidHandle;
  if (origin < 0 || origin > 2) return kInvalidFunction;
  off_t here = lseek(file->fd(), offset, kWhence[origin]);
  if (here < 0) return kInvalidFunction;
  *position = uint32_t(here);
  return 0;
}

uint16_t Close(uint16_t handle) {
  HostFd* file = FileFor(handle);
  if (!file) return kInvalidHandle;
  file->Reset();
  return 0;
}

void CloseAllFiles() {
  for (HostFd& file : files) file.Reset();
}

}  // namespace dos
