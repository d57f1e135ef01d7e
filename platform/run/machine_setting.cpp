/*
 * Turns a list of NAME=VALUE settings into fields of the PC's configuration. ReadMachineSetting
 * cuts the list at its commas and hands each pair to Apply, which picks the field by name, checks
 * the value and leaves the wording of what is allowed for the error message. Pairs take effect
 * from left to right, so a repeated name ends with its last value, and the ones before a bad pair
 * stay applied when reading stops.
 */
#include "platform/run/machine_setting.h"

#include <array>
#include <string_view>

#include "platform/display/common/quoted_text.h"
#include "platform/dos/resident_multitasker.h"
#include "platform/runtime/whole_number.h"

namespace run {
namespace {

// The multitaskers by the names a user knows them by, in the order of their kind numbers.
constexpr std::array<std::string_view, 11> kMultitaskers = {
    "none", "desqview", "topview", "os2", "windows", "doubledos",
    "windows-standard", "task-switcher", "multidos", "vmix", "windows-nt"};
// A name's index is stored as the kind number, so the names must follow the enumeration's order;
// this checks only their count.
static_assert(kMultitaskers.size() == size_t(dos::Multitasker::WindowsNt) + 1);

bool Switch(std::string_view text, bool& value) {
  if (text != "on" && text != "off") return false;
  value = text == "on";
  return true;
}

// "MAJOR.MINOR" as the multitasker line prints it: 2.26 is major 2, minor 26.
bool Version(std::string_view text, uint16_t& version) {
  size_t dot = text.find('.');
  int major = 0, minor = 0;
  if (dot == std::string_view::npos || !runtime::ReadWholeNumber(text.substr(0, dot), 0, 255, major) ||
      !runtime::ReadWholeNumber(text.substr(dot + 1), 0, 255, minor))
    return false;
  // 2.26 becomes 2 * 256 + 26 = 538 (0x021A); the limit of 255 keeps the minor number out of the
  // high byte.
  version = uint16_t(major << 8 | minor);
  return true;
}

bool Multitasker(std::string_view text, pc::Config& config) {
  size_t colon = text.find(':');
  // Without a colon the count is npos, which takes the whole text as the name, and the version
  // stays 0, the kind's usual one.
  std::string_view name = text.substr(0, colon);
  uint16_t version = 0;
  if (colon != std::string_view::npos && !Version(text.substr(colon + 1), version)) return false;
  for (size_t kind = 0; kind < kMultitaskers.size(); ++kind) {
    if (name != kMultitaskers[kind]) continue;
    config.multitasker = int(kind);
    config.multitaskerVersion = version;
    return true;
  }
  return false;
}

// One NAME=VALUE; false with what the value may be.
bool Apply(std::string_view name, std::string_view value, pc::Config& config, std::string& allowed) {
  if (name == "cpu") {
    allowed = "86, 286, 386 or 486";
    int cpu = 0;
    // The range alone would let 100 through, so the four classes are compared as well.
    if (!runtime::ReadWholeNumber(value, 86, 486, cpu) || (cpu != 86 && cpu != 286 && cpu != 386 && cpu != 486))
      return false;
    config.cpuClass = cpu;
  } else if (name == "card") {
    allowed = "vga or mono";
    if (value != "vga" && value != "mono") return false;
    config.monochromeCard = value == "mono";
  } else if (name == "chipset") {
    allowed = "a SuperVGA family from 1 to 20 (16: VESA compatible), or 0 for none";
    return runtime::ReadWholeNumber(value, 0, 20, config.svgaChipset);
  } else if (name == "video-kb") {
    allowed = "the video memory in KB, from 256 to 16384";
    return runtime::ReadWholeNumber(value, 256, 16384, config.videoMemoryKb);
  } else if (name == "lpt") {
    allowed = "the number of parallel ports, 0 to 3";
    return runtime::ReadWholeNumber(value, 0, 3, config.parallelPorts);
  } else if (name == "sound-blaster") {
    allowed = "on or off";
    return Switch(value, config.soundBlaster);
  } else if (name == "mouse") {
    allowed = "on or off";
    bool mouse = false;
    if (!Switch(value, mouse)) return false;
    // Either word replaces the default of -1, under which the display's pointer decides.
    config.mouse = mouse ? 1 : 0;
  } else if (name == "multitasker") {
    allowed = "none, desqview, topview, os2, windows, doubledos, windows-standard, task-switcher, multidos, vmix "
              "or windows-nt, each with :MAJOR.MINOR for a version of its own";
    return Multitasker(value, config);
  } else {
    // An empty text tells the caller that the name is unknown, so each known name has to fill it
    // before it can fail.
    allowed = "";
    return false;
  }
  return true;
}

}  // namespace

bool ReadMachineSetting(const std::string& setting, pc::Config& config, std::string& error) {
  std::string_view rest = setting;
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    // After the last item npos + 1 would wrap to 0 and yield the same text again, so the loop
    // would never end without this case.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    // A doubled or trailing comma is harmless: "cpu=286,,lpt=2," holds two settings.
    if (item.empty()) continue;
    size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      error = display::Quoted(item) + " is no NAME=VALUE setting";
      return false;
    }
    std::string_view name = item.substr(0, equals), value = item.substr(equals + 1);
    std::string allowed;
    if (Apply(name, value, config, allowed)) continue;
    error = allowed.empty() ? "there is no setting " + display::Quoted(name) +
                                  "; there are cpu, card, chipset, video-kb, lpt, sound-blaster, mouse and multitasker"
                            : std::string(name) + " is " + allowed + ", not " + display::Quoted(value);
    return false;
  }
  return true;
}

}  // namespace run
