#pragma once
// The unpacker of the resources stored in the program. A packed resource: byte 0 the format,
// bytes 1..2 the length of the packed data after the four header bytes (little-endian), byte 3
// the escape byte.
//   Format 3: bytes are literals until an escape byte switches to runs, where each value is
//   followed by its count (another escape switches back). At most size - 1 bytes are produced:
//   the destination's last byte keeps its value.
//   Format 0: the packed data stored as it is, at most size bytes copied.
//   Formats 1, 2 and any other: not supported; the destination is left as it was.
// Nothing past the packed data, nor past sourceBytes, is read.
#include <cstddef>
#include <cstdint>

constexpr uint8_t kPackedRuns = 3;
constexpr uint8_t kPackedStored = 0;
constexpr size_t kPackedHeaderBytes = 4;

void Unpack(const uint8_t* source, size_t sourceBytes, uint8_t* destination, uint16_t size);
