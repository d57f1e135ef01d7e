#include "platform/dos/detail/file_handles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
// DOS keeps sizes and positions in 32 bits: a host file larger than this is refused as too large,
// a seek past it fails, and a read stops there (a file that grew while open), so no program ever
// sees a size or position that wrapped.
constexpr uint64_t kLargestPosition = UINT32_MAX;

// A host file, or a member of a pack.
struct OpenFile {
  HostFd host;
  // A host file's, kept beside the descriptor's own so that no read asks the host for it.
  uint64_t position = 0;
  std::unique_ptr<MemberReader> member;
  bool IsOpen() const { return host.IsOpen() || member; }
  void Reset() {
    host.Reset();
    position = 0;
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
  if (uint64_t(info.st_size) > kLargestPosition) return kAccessDenied;
  slot.host = std::move(file);
  return 0;
}

uint16_t OpenMember(const Location& location, OpenFile& slot) {
  slot.member = OpenPackMember(location);
  return slot.member ? 0 : kAccessDenied;
}

// The size as the host has it; -1 when it cannot tell.
int64_t HostSize(const OpenFile& file) {
  struct stat info;
  return fstat(file.host.fd(), &info) == 0 ? int64_t(info.st_size) : -1;
}

// Up to count bytes (fewer only at the end); -1 on a read error.
int64_t ReadFile(OpenFile& file, uint8_t* out, uint16_t count) {
  if (file.member) return file.member->Read(out, count);
  if (file.position >= kLargestPosition) return 0;
  count = uint16_t(std::min<uint64_t>(count, kLargestPosition - file.position));
  for (;;) {
    ssize_t n = read(file.host.fd(), out, count);
    if (n > 0) file.position += uint64_t(n);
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
  OpenFile* file = FileFor(handle);
  if (!file) return kInvalidHandle;
  if (origin < 0 || origin > 2) return kInvalidFunction;
  MemberReader* member = file->member.get();
  int64_t base = 0;
  if (origin == 1) base = int64_t(member ? member->Position() : file->position);
  if (origin == 2) base = member ? int64_t(member->Size()) : HostSize(*file);
  if (base < 0) return kInvalidFunction;
  int64_t target = base + offset;
  if (target < 0 || uint64_t(target) > kLargestPosition) return kInvalidFunction;
  if (member) {
    member->SetPosition(uint64_t(target));
  } else {
    if (lseek(file->host.fd(), off_t(target), SEEK_SET) < 0) return kInvalidFunction;
    file->position = uint64_t(target);
  }
  *position = uint32_t(target);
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
