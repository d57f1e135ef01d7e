#include "platform/dos/host_facts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/dos/drive_folders.h"
#include "platform/dos/host_open.h"
#include "platform/dos/path_resolution.h"

namespace dos {
namespace {

std::optional<sauce::Record> HostFileSauce(const Location& file) {
  // Non-blocking, so that a FIFO slipped in after the listing cannot hold the program up.
  HostFd fd(OpenHostPath(HostPathOf(file), O_RDONLY | O_NONBLOCK));
  struct stat info;
  if (!fd.IsOpen() || fstat(fd.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return sauce::Read(uint64_t(info.st_size), [&](uint64_t offset, size_t count, std::string& into) {
    into.resize(count);
    ssize_t got = pread(fd.fd(), into.data(), count, off_t(offset));
    return got == ssize_t(count);
  });
}

std::optional<sauce::Record> MemberSauce(const Location& file) {
  std::unique_ptr<MemberReader> member = OpenPackMember(file);
  if (!member) return std::nullopt;
  return sauce::Read(member->Size(), [&](uint64_t offset, size_t count, std::string& into) {
    into.resize(count);
    member->SetPosition(offset);
    return member->Read(into.data(), count) == int64_t(count);
  });
}

}  // namespace

std::optional<HostFacts> DescribeForHost(const std::string& dosPath) {
  NamedEntry entry;
  if (ResolveEntry(dosPath, &entry) != 0 || entry.location.empty()) return std::nullopt;
  HostFacts facts{entry.location.back().hostName, entry.directory, std::nullopt};
  if (!entry.directory) facts.sauce = InsidePack(entry.location) ? MemberSauce(entry.location) : HostFileSauce(entry.location);
  return facts;
}

}  // namespace dos
