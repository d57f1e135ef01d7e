#pragma once
// The VGA ports the program's own routines write to directly.
#include <cstdint>

namespace vga_ports {

constexpr uint16_t kSequencer = 0x3C4;           // index, then data at 3C5h
constexpr uint16_t kGraphicsController = 0x3CE;  // index, then data at 3CFh
constexpr uint16_t kDacReadIndex = 0x3C7;
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;
constexpr uint16_t kInputStatus = 0x3DA;         // bit 3: vertical retrace
constexpr uint16_t kCrtcIndex = 0x3D4, kCrtcData = 0x3D5;

}  // namespace vga_ports
