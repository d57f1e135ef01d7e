/*
 * Puts the PC's devices into a fresh state from one configuration and keeps the shutdown hooks and
 * the program's start options. Reset installs the table of upward calls before it resets the
 * devices, and that table leads to whichever display is attached. End leaves the program by an
 * exception and runs no hooks itself; RunShutdownHooks does that as a separate step.
 */
#include "platform/pc/pc.h"

#include <vector>

#include "platform/bios/equipment.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "platform/bios/video.h"
#include "platform/dos/dos.h"
#include "platform/dos/resident_multitasker.h"
#include "platform/machine/cpu.h"
#include "platform/machine/interrupts.h"
#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/machine/upcalls.h"
#include "platform/pc/host.h"
#include "platform/pc/host_keys.h"
#include "platform/pc/title.h"
#include "platform/runtime/memory_figures.h"
#include "platform/runtime/random.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_blaster.h"
#include "platform/time/clock.h"
#include "platform/vga/vga.h"

namespace pc {
namespace {

std::vector<std::function<void()>> shutdownHooks;
std::vector<std::pair<std::string, std::string>> startOptions;

// The devices' calls upward, answered by the attached display.
const machine::Upcalls kUpcalls{
    .service = host::Service,
    .nextEventTime =
        [] {
          // The display is looked up at each call, so the table holds no pointer that could go
          // stale; with none attached there is no next event.
          host::Display* display = host::Attached();
          return display ? display->NextEventTime() : std::nullopt;
        },
    .inputStarved =
        [] {
          if (host::Display* display = host::Attached()) display->InputStarved();
        },
    .inputAttached = [] { return host::Attached() != nullptr; },
    .endProgram = End,
    .nextServiceTime = host::NextServiceTime,
    .waitUntil = host::WaitUntil,
    .rest = host::Rest,
};

}  // namespace

void Reset(const Config& config) {
  // Hooks still registered from an earlier run are dropped here without being called.
  shutdownHooks.clear();
  machine::InstallUpcalls(kUpcalls);
  cpu::Reset(config.cpuClass);
  mem::Reset();
  io::Reset();
  interrupts::Reset();
  timing::Reset(config.virtualTime, config.timeOfDayStart);
  vga::Reset({config.monochromeCard, config.svgaChipset, config.videoMemoryKb});
  bios::ResetVideo();
  bios::ResetKeyboard();
  host::DropKeys();
  // With no display attached, a mouse setting of -1 counts as no pointer.
  bool pointer = host::Attached() && host::Attached()->HasPointer();
  mouse::ResetDriver(config.mouse == 1 || (config.mouse == -1 && pointer), config.mouseButtons);
  bios::ResetEquipment(config.parallelPorts);
  dos::Reset(config.hostStartDir, config.hostStartFile);
  dos::InstallMultitasker(dos::Multitasker(config.multitasker), config.multitaskerVersion);
  sound::Reset();
  sound::ResetSoundBlaster(config.soundBlaster);
  runtime::ResetMemory(config.freeFarBytes);
  runtime::ResetRandom();
  ResetTitle();
  startOptions = config.startOptions;
}

std::optional<std::string> StartOption(const std::string& name) {
  std::optional<std::string> value;
  for (const auto& [given, text] : startOptions)
    if (given == name) value = text;
  return value;
}

// The exception unwinds the stack, so destructors run on the way; a catch-all handler that
// swallows it would keep the program going.
void End(int status) { throw ProgramEnd{status}; }

void AtShutdown(std::function<void()> hook) { shutdownHooks.push_back(std::move(hook)); }

void RunShutdownHooks() {
  // Hooks may be added while running (none should be), so take them out first.
  auto hooks = std::move(shutdownHooks);
  // A moved-from vector need not be empty, so this clear ensures that a second call repeats no
  // hook.
  shutdownHooks.clear();
  // The last hook added runs first, undoing things in the reverse of their setup.
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
}

}  // namespace pc
