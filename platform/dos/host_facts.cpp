/*
 * Finds the host name and the SAUCE record of an entry of the drive. DescribeForHost resolves the
 * path and, for anything but a directory, passes the location to SauceOfFile, which reads a host
 * file by descriptor or a pack member through its reader. Either way sauce::Read gets the size and
 * a callback that must deliver the full count or report failure.
 */
#include "platform/dos/host_facts.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

#include "platform/dos/detail/host_read.h"
#include "platform/dos/drive_folders.h"
#include "platform/dos/host_open.h"

namespace dos {

std::optional<sauce::Record> SauceOfHostFile(int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return sauce::Read(uint64_t(info.st_size), [fd](uint64_t offset, size_t count, std::string& into) {
    into.resize(count);
    return ReadHostAt(fd, into.data(), count, offset) == int64_t(count);
  });
}

std::optional<sauce::Record> SauceOfFile(const Location& file) {
  if (!InsidePack(file)) {
    // Non-blocking, so that a FIFO slipped in after the listing cannot hold the program up.
    HostFd fd(OpenHostPath(HostPathOf(file), O_RDONLY | O_NONBLOCK));
    return fd.IsOpen() ? SauceOfHostFile(fd.fd()) : std::nullopt;
  }
  std::unique_ptr<MemberReader> member = OpenPackMember(file);
  if (!member) return std::nullopt;
  return sauce::Read(member->Size(), [&](uint64_t offset, size_t count, std::string& into) {
    into.resize(count);
    member->SetPosition(offset);
    size_t got = 0;
    // One Read may deliver less than asked, so it is repeated; 0 or a negative result ends the
    // loop short and fails the callback.
    for (int64_t part; got < count && (part = member->Read(into.data() + got, count - got)) > 0;) got += size_t(part);
    return got == count;
  });
}

std::optional<HostFacts> DescribeForHost(const std::string& dosPath) {
  NamedEntry entry;
  // An empty location has no last component, so back() below must not be reached with it.
  if (ResolveEntry(dosPath, &entry) != 0 || entry.location.empty()) return std::nullopt;
  HostFacts facts{entry.location.back().hostName, entry.directory, std::nullopt};
  if (!entry.directory) facts.sauce = SauceOfFile(entry.location);
  return facts;
}

}  // namespace dos
