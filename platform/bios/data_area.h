#pragma once
// BIOS data area offsets in segment 0040h that programs read.
#include <cstdint>

namespace bda {

constexpr uint16_t kSegment = 0x40;
constexpr uint16_t kParallelPorts = 0x08;  // 3 words: the I/O ports of LPT1..LPT3, 0 when absent
constexpr uint16_t kVideoMode = 0x49;      // byte
constexpr uint16_t kColumns = 0x4A;        // word
constexpr uint16_t kPageSize = 0x4C;       // word, bytes per text page
constexpr uint16_t kPageOffset = 0x4E;     // word, start of the shown page
constexpr uint16_t kCursorPositions = 0x50;  // 8 words: column, row per page
constexpr uint16_t kCursorShape = 0x60;    // word: end line, start line
constexpr uint16_t kActivePage = 0x62;     // byte
constexpr uint16_t kCrtcPort = 0x63;       // word: 3D4h colour, 3B4h monochrome
constexpr uint16_t kRowsMinusOne = 0x84;   // byte
constexpr uint16_t kCharHeight = 0x85;     // word
constexpr uint16_t kTimerTicks = 0x6C;     // dword, ticks since midnight (18.2 Hz)

}  // namespace bda
