/*
 * Brings the PC to a fresh state from a Config, and keeps that Config and the shutdown hooks for
 * the program's run. Reset wipes memory and port claims before it resets the units, because
 * dos::Reset, for one, writes its interrupt vector into that memory. End only throws; the hooks
 * run when RunShutdownHooks is called, the last one added first.
 */
#include "platform/machine/machine.h"

#include <vector>

#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "platform/bios/video.h"
#include "platform/display/host.h"
#include "platform/dos/dos.h"
#include "platform/machine/cpu.h"
#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/runtime/memory_figures.h"
#include "platform/runtime/random.h"
#include "platform/sound/sound.h"
#include "platform/time/clock.h"
#include "platform/vga/vga.h"

namespace machine {
namespace {

Config current;
std::vector<std::function<void()>> shutdownHooks;

}  // namespace

void Reset(const Config& config) {
  current = config;
  shutdownHooks.clear();
  cpu::EnableInterrupts();
  mem::Reset();
  io::Reset();
  timing::Reset(config.virtualTime, config.timeOfDayStart);
  vga::Reset();
  bios::ResetVideo();
  bios::ResetKeyboard();
  bool pointer = host::Attached() && host::Attached()->HasPointer();
  // Setting 1 passes true whatever the host has, -1 follows the attached host's pointer, and other
  // values pass false.
  mouse::ResetDriver(config.mouse == 1 || (config.mouse == -1 && pointer), config.mouseButtons);
  dos::Reset(config.hostStartDir, config.hostStartFile);
  sound::Reset();
  runtime::ResetMemory(config.freeFarBytes);
  runtime::ResetRandom();
}

const Config& CurrentConfig() { return current; }

void End(int status) { throw ProgramEnd{status}; }

void AtShutdown(std::function<void()> hook) { shutdownHooks.push_back(std::move(hook)); }

void RunShutdownHooks() {
  // Hooks may be added while running (none should be), so take them out first.
  auto hooks = std::move(shutdownHooks);
  // A moved-from vector has unspecified content, so it is emptied explicitly; a hook added during
  // the loop waits for another call.
  shutdownHooks.clear();
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
}

}  // namespace machine
