#pragma once
// What the host knows of an entry of the drive that DOS does not tell: its real name and, for a
// file, its SAUCE record. Read from the host side, outside the PC: no DOS handle is taken and no
// machine time passes, so a program's screens and timing stay as they are.
#include <optional>
#include <string>

#include "platform/dos/path_resolution.h"
#include "platform/sauce/sauce_record.h"

namespace dos {

struct HostFacts {
  std::string hostName;  // the name on the host (a pack member's name in the pack)
  bool directory = false;
  std::optional<sauce::Record> sauce;  // files only
};

// The SAUCE record of a file of the drive, a host file or a pack member, read from the host side.
std::optional<sauce::Record> SauceOfFile(const Location& file);
// The same of a host file already open (a FIFO or other non-file has none).
std::optional<sauce::Record> SauceOfHostFile(int fd);

// The entry a DOS path names (relative to the current directory, as the program opens it);
// nothing when it names none.
std::optional<HostFacts> DescribeForHost(const std::string& dosPath);

}  // namespace dos
