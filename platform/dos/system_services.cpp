// The version query, the interrupt vector table, INT 21h, a fresh DOS and the file it starts on.
#include "platform/dos/detail/file_handles.h"
#include "platform/dos/detail/find_files.h"
#include "platform/dos/detail/host_directory.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_folders.h"
#include "platform/dos/path_resolution.h"
#include "platform/machine/interrupts.h"
#include "platform/machine/memory.h"

namespace dos {
namespace {

std::string startFile;

std::string DosNameInCurrentDirectory(const std::string& hostName) {
  if (hostName.empty()) return "";
  auto listing = MappedFolder(CurrentLocation());
  const DirEntry* entry = listing ? listing->FindHostName(hostName) : nullptr;
  return entry ? entry->dosName : "";
}

// Where the INT 21h vector points: the kernel's entry, in low memory after the BIOS data area.
constexpr uint16_t kKernelSegment = 0x0070;
constexpr uint16_t kKernelEntry = 0x0400;
constexpr uint8_t kDosVector = 0x21;
constexpr uint8_t kInvalidDate = 0xFF;

// The INT 21h calls that programs make through the register interface: the version, and setting
// the date, which this DOS refuses (the host's clock is not the program's to change).
void AnswerInt21(interrupts::Registers& regs) {
  switch (regs.ah()) {
    case 0x30:
      regs.ax = Version();
      regs.bx = 0;
      regs.cx = 0;
      break;
    case 0x2B:
      regs.ax = (regs.ax & 0xFF00) | kInvalidDate;
      break;
  }
}

void InstallInt21() {
  mem::PokeWord(0, kDosVector * 4, kKernelEntry);
  mem::PokeWord(0, kDosVector * 4 + 2, kKernelSegment);
  interrupts::Hook(kDosVector, AnswerInt21);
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
  InstallInt21();
}

}  // namespace dos
