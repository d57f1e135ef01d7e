/*
 * Fills the two tables that In and Out read: owner gives each port a claim number, and claims
 * holds that claim's handlers or registers. Where ranges overlap, the later claim takes the ports.
 */
#include "platform/machine/io.h"

#include <stdexcept>

namespace io {

namespace bus {
std::array<Claimed, kMaxClaims> claims{};
std::array<uint8_t, 0x10000> owner{};
}  // namespace bus

namespace {

size_t claimCount = 1;  // claim 0 is the unclaimed ports'

void Add(uint16_t first, uint16_t last, const bus::Claimed& claimed) {
  if (claimCount == bus::kMaxClaims) throw std::length_error("io: more claims than the port table holds");
  bus::claims[claimCount] = claimed;
  // The 32-bit counter lets a range end at FFFFh, where a 16-bit one would wrap and loop for ever.
  for (uint32_t port = first; port <= last; ++port) bus::owner[port] = uint8_t(claimCount);
  ++claimCount;
}

}  // namespace

void Claim(uint16_t first, uint16_t last, Handlers handlers) { Add(first, last, {handlers, {}}); }

void ClaimIndexed(uint16_t indexPort, IndexedRegisterFile registers) {
  if (bus::IsDataPort(indexPort) || !registers.index) throw std::invalid_argument("io::ClaimIndexed: bad index port");
  Add(indexPort, uint16_t(indexPort + 1), {{}, registers});
}

void Reset() {
  bus::claims.fill({});
  bus::owner.fill(0);
  claimCount = 1;
}

}  // namespace io
