#pragma once
// The one PC that the programs run on: what it is made of, starting it afresh and ending a program.
// It sits above the devices and hands each its part of the configuration at reset.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pc {

// Far-heap bytes the run time reports free when nothing has been allocated yet (see runtime/memory_figures.h).
constexpr uint32_t kDefaultFreeFarBytes = 2'097'152;

struct Config {
  int cpuClass = 486;              // 86, 286, 386 or 486
  bool monochromeCard = false;     // a monochrome adapter in mode 7 instead of the VGA
  int mouse = -1;                  // -1: a driver when the display has a pointer; 0: none; 1: installed
  int mouseButtons = 2;
  uint32_t freeFarBytes = kDefaultFreeFarBytes;
  bool virtualTime = false;        // every wait and empty poll advances the clock at once
  double timeOfDayStart = -1;      // seconds since midnight at reset; -1: the host's local time (virtual: 12:00)
  int svgaChipset = 16;            // SuperVGA family the graphics kit finds; 16 = VESA compatible, 0 = none
  int videoMemoryKb = 2048;
  std::string hostStartDir;        // host directory that is current at start; "" = the process's own
  std::string hostStartFile;       // host name of a file in it that the program starts on; "" = none
  // The program's own command-line options as given, in order (name without dashes, value; a
  // flag's value ""), for the program to read at its start.
  std::vector<std::pair<std::string, std::string>> startOptions;
  int parallelPorts = 1;           // LPT1.. in the BIOS data area (0..3), each with a D/A converter plugged in
  bool soundBlaster = true;        // a Sound Blaster at port 220h
  int multitasker = 0;             // what the PC runs under: 0 plain DOS, 1..10 (dos/resident_multitasker.h)
  uint16_t multitaskerVersion = 0; // high byte major, low byte minor; 0: the kind's usual version
};

// A fresh machine: memory cleared, BIOS data area set up, video in mode 3, clock at zero.
void Reset(const Config& config);

// The value of the program's own option `name` (the last one given; a flag's is ""); nothing
// when the command line did not give it.
std::optional<std::string> StartOption(const std::string& name);

// Ending the running program from anywhere below it. The entry harness catches this,
// runs the shutdown hooks and returns the status.
struct ProgramEnd {
  int status;
};
[[noreturn]] void End(int status);

// Hooks run once when the program ends by any path (MOD kit stop, terminal restore).
// Reset clears them.
void AtShutdown(std::function<void()> hook);
void RunShutdownHooks();

}  // namespace pc
