// The version query, the interrupt vector table, a fresh DOS and the file it starts on.
#include "platform/dos/dos.h"
#include "platform/dos/drive_folders.h"
#include "platform/dos/file_handles.h"
#include "platform/dos/find_files.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/path_resolution.h"
#include "platform/machine/memory.h"

namespace dos {
namespace {

std::string startFile;

std::string DosNameInCurrentDirectory(const std::string& hostName) {
  if (hostName.empty()) return "";
  auto listing = MappedHostDirectory(HostPathOf(CurrentLocation()));
  if (!listing) return "";
  for (const DirEntry& entry : *listing)
    if (entry.hostName == hostName) return entry.dosName;
  return "";
}

}  // namespace

uint16_t Version() { return 0x0005; }

uint32_t GetInterruptVector(uint8_t number) {
  uint16_t offset = mem::PeekWord(0, uint16_t(number * 4));
  uint16_t segment = mem::PeekWord(0, uint16_t(number * 4 + 2));
  return uint32_t(segment) << 16 | offset;
}

std::string StartFile() { return startFile; }

void Reset(const std::string& hostStartDir, const std::string& hostStartFile) {
  CloseAllFiles();
  ResetSearches();
  ForgetDosNames();
  ForgetPacks();
  ResetCurrentLocation(hostStartDir);
  startFile = DosNameInCurrentDirectory(hostStartFile);
}

}  // namespace dos
