#include "platform/dos/file_handles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>

#include "platform/dos/dos.h"
#include "platform/dos/drive_folders.h"
#include "platform/dos/host_open.h"
#include "platform/dos/path_resolution.h"
#include "platform/time/clock.h"

namespace dos {
namespace {

// Handles 0-4 belong to the standard devices, as under DOS; 20 files may be open at once.
constexpr uint16_t kFirstHandle = 5;
// What reading costs in machine time: about 1 MB a second, a fast 486 reading through DOS from
// its disk cache.
constexpr timing::Micros kMicrosPerByteRead = 1;

// A host file, or a member of a pack.
struct OpenFile {
  HostFd host;
  std::unique_ptr<MemberReader> member;
  bool IsOpen() const { return host.IsOpen() || member; }
  void Reset() {
    host.Reset();
    member.reset();
  }
};
std::array<OpenFile, 20> files;

OpenFile* FileFor(uint16_t handle) {
  if (handle < kFirstHandle || size_t(handle - kFirstHandle) >= files.size()) return nullptr;
  OpenFile& file = files[handle - kFirstHandle];
  return file.IsOpen() ? &file : nullptr;
}

uint16_t OpenHostFile(const Location& location, OpenFile& slot) {
  // Non-blocking, so that a FIFO slipped in after the listing can never hold the program up.
  HostFd file(OpenHostPath(HostPathOf(location), O_RDONLY | O_NONBLOCK));
  if (!file.IsOpen()) return errno == ENOENT ? kFileNotFound : kAccessDenied;
  struct stat info;
  if (fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return kFileNotFound;
  slot.host = std::move(file);
  return 0;
}

uint16_t OpenMember(const Location& location, OpenFile& slot) {
  slot.member = OpenPackMember(location);
  return slot.member ? 0 : kAccessDenied;
}

// Up to count bytes (fewer only at the end); -1 on a read error.
int64_t ReadFile(OpenFile& file, uint8_t* out, uint16_t count) {
  if (file.member) return file.member->Read(out, count);
  for (;;) {
    ssize_t n = read(file.host.fd(), out, count);
    if (n >= 0 || errno != EINTR) return n;
  }
}

}  // namespace

uint16_t Open(const std::string& path, uint16_t* handle) {
  NamedEntry entry;
  if (uint16_t error = ResolveEntry(path, &entry)) return error;
  if (entry.directory) return kAccessDenied;
  size_t slot = 0;
  while (slot < files.size() && files[slot].IsOpen()) ++slot;
  if (slot == files.size()) return kTooManyOpenFiles;
  bool member = InsidePack(entry.location);
  uint16_t error = member ? OpenMember(entry.location, files[slot]) : OpenHostFile(entry.location, files[slot]);
  if (error == 0) *handle = uint16_t(kFirstHandle + slot);
  return error;
}

uint16_t Read(uint16_t handle, void* buffer, uint16_t count, uint16_t* bytesRead) {
  *bytesRead = 0;
  OpenFile* file = FileFor(handle);
  if (!file) return kInvalidHandle;
  auto* out = static_cast<uint8_t*>(buffer);
  while (*bytesRead < count) {
    int64_t n = ReadFile(*file, out + *bytesRead, uint16_t(count - *bytesRead));
    if (n < 0) return kAccessDenied;
    if (n == 0) break;
    *bytesRead = uint16_t(*bytesRead + n);
  }
  if (*bytesRead > 0) timing::Spend(*bytesRead * kMicrosPerByteRead);
  return 0;
}

uint16_t Seek(uint16_t handle, int32_t offset, int origin, uint32_t* position) {
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  OpenFile* file = FileFor(handle);
  if (!file) return kInvalidHandle;
  if (origin < 0 || origin > 2) return kInvalidFunction;
  if (file->member) {
    MemberReader& member = *file->member;
    int64_t base = origin == 0 ? 0 : int64_t(origin == 1 ? member.Position() : member.Size());
    if (base + offset < 0) return kInvalidFunction;
    member.SetPosition(uint64_t(base + offset));
    *position = uint32_t(base + offset);
    return 0;
  }
  off_t here = lseek(file->host.fd(), offset, kWhence[origin]);
  if (here < 0) return kInvalidFunction;
  *position = uint32_t(here);
  return 0;
}

uint16_t Close(uint16_t handle) {
  OpenFile* file = FileFor(handle);
  if (!file) return kInvalidHandle;
  file->Reset();
  return 0;
}

void CloseAllFiles() {
  for (OpenFile& file : files) file.Reset();
}

}  // namespace dos
