#include "platform/runtime/memory_figures.h"

#include <algorithm>

namespace runtime {
namespace {

constexpr uint32_t kFreeStackBytes = 2'714;
constexpr uint32_t kFreeStringBytes = 41'230;

uint32_t heapSize = 0;
uint32_t heapFree = 0;

}  // namespace

uint32_t FreeFarBytes() { return heapFree; }
uint32_t FreeStackBytes() { return kFreeStackBytes; }
uint32_t FreeStringBytes() { return kFreeStringBytes; }

bool TakeFar(uint32_t bytes) {
  if (bytes > heapFree) return false;
  heapFree -= bytes;
  return true;
}

// Giving back more than was taken cannot grow the heap beyond its size.
void GiveBackFar(uint32_t bytes) {
  heapFree = uint32_t(std::min<uint64_t>(heapSize, uint64_t(heapFree) + bytes));
}

void ResetMemory(uint32_t freeFarBytes) {
  heapSize = freeFarBytes;
  heapFree = freeFarBytes;
}

}  // namespace runtime
