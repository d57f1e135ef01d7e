#pragma once
// The card's I/O ports, where the card claims them and where the BIOS, the kits and the
// programs reach its registers through io::In / io::Out.
#include <cstdint>

namespace vga::ports {

constexpr uint16_t kAttributeController = 0x3C0;  // index and data written here, data read at 3C1h
constexpr uint16_t kAttributeRead = 0x3C1;
constexpr uint16_t kSequencer = 0x3C4;            // index, then data at 3C5h
constexpr uint16_t kDacPixelMask = 0x3C6;
constexpr uint16_t kDacReadIndex = 0x3C7;
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;
constexpr uint16_t kGraphicsController = 0x3CE;   // index, then data at 3CFh
constexpr uint16_t kCrtcIndex = 0x3D4, kCrtcData = 0x3D5;
constexpr uint16_t kInputStatus = 0x3DA;
// The monochrome adapter answers only these two, in place of the colour ones.
constexpr uint16_t kMonochromeCrtcIndex = 0x3B4;
constexpr uint16_t kMonochromeInputStatus = 0x3BA;

// Bits of the input status register.
constexpr uint8_t kDisplayBlanked = 0x01;
constexpr uint8_t kVerticalRetrace = 0x08;

}  // namespace vga::ports
