#include "platform/machine/zeroed_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace mem {

void ZeroPages(void* block, size_t bytes) {
  auto* start = static_cast<uint8_t*>(block);
  auto page = uintptr_t(sysconf(_SC_PAGESIZE));
  uintptr_t first = (uintptr_t(start) + page - 1) / page * page, last = (uintptr_t(start) + bytes) / page * page;
  if (last <= first) {
    std::memset(start, 0, bytes);
    return;
  }
  // New anonymous pages in place of the old: they read as zeros and cost nothing until written.
  void* fresh = mmap(reinterpret_cast<void*>(first), last - first, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
  if (fresh == MAP_FAILED) {
    std::memset(start, 0, bytes);
    return;
  }
  std::memset(start, 0, first - uintptr_t(start));
  std::memset(reinterpret_cast<void*>(last), 0, uintptr_t(start) + bytes - last);
}

}  // namespace mem
