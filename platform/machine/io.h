#pragma once
// The I/O port bus. Each unit of the PC claims its ports; unclaimed ports read FFh.
#include <cstdint>
#include <functional>

namespace io {

uint8_t In(uint16_t port);
void Out(uint16_t port, uint8_t value);
// OUT DX, AX: low byte to the port, high byte to the next one (index/data pairs).
void OutWord(uint16_t port, uint16_t value);

using Reader = std::function<uint8_t(uint16_t port)>;
using Writer = std::function<void(uint16_t port, uint8_t value)>;
void Claim(uint16_t first, uint16_t last, Reader reader, Writer writer);
void Reset();  // forgets every claim (machine::Reset claims anew)

}  // namespace io
