#include "platform/machine/io.h"

#include <array>
#include <vector>

namespace io {
namespace {

struct Claimed {
  uint16_t first, last;
  Reader reader;
  Writer writer;
};
std::vector<Claimed> claims;
// Index into claims + 1 for every port (0: unclaimed); ports are hit on every printed character.
std::array<uint8_t, 0x10000> owner{};

const Claimed* Find(uint16_t port) { return owner[port] ? &claims[owner[port] - 1] : nullptr; }

}  // namespace

uint8_t In(uint16_t port) {
  const Claimed* c = Find(port);
  return c && c->reader ? c->reader(port) : 0xFF;
}

void Out(uint16_t port, uint8_t value) {
  const Claimed* c = Find(port);
  if (c && c->writer) c->writer(port, value);
}

void OutWord(uint16_t port, uint16_t value) {
  Out(port, uint8_t(value));
  Out(uint16_t(port + 1), uint8_t(value >> 8));
}

void Claim(uint16_t first, uint16_t last, Reader reader, Writer writer) {
  claims.push_back({first, last, std::move(reader), std::move(writer)});
  for (uint32_t port = first; port <= last; ++port) owner[port] = uint8_t(claims.size());
}

void Reset() {
  claims.clear();
  owner.fill(0);
}

}  // namespace io
