// The version query, the interrupt vector table and a fresh DOS.
#include "platform/dos/dos.h"
#include "platform/dos/file_handles.h"
#include "platform/dos/find_files.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/path_resolution.h"
#include "platform/machine/memory.h"

namespace dos {

uint16_t Version() { return 0x0005; }

uint32_t GetInterruptVector(uint8_t number) {
  uint16_t offset = mem::PeekWord(0, uint16_t(number * 4));
  uint16_t segment = mem::PeekWord(0, uint16_t(number * 4 + 2));
  return uint32_t(segment) << 16 | offset;
}

void Reset(const std::string& hostStartDir) {
  CloseAllFiles();
  ResetSearches();
  ForgetDosNames();
  ResetCurrentLocation(hostStartDir);
}

}  // namespace dos
