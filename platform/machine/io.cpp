#include "platform/machine/io.h"

#include <stdexcept>

namespace io {

namespace bus {
std::array<Handlers, kMaxClaims> claims{};
std::array<uint8_t, 0x10000> owner{};
}  // namespace bus

namespace {
size_t claimCount = 1;  // claim 0 is the unclaimed ports'
}  // namespace

void Claim(uint16_t first, uint16_t last, Handlers handlers) {
  if (claimCount == bus::kMaxClaims) throw std::length_error("io::Claim: more claims than the port table holds");
  bus::claims[claimCount] = handlers;
  for (uint32_t port = first; port <= last; ++port) bus::owner[port] = uint8_t(claimCount);
  ++claimCount;
}

void Reset() {
  bus::claims.fill({});
  bus::owner.fill(0);
  claimCount = 1;
}

}  // namespace io
