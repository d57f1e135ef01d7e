/*
 * Measures a file by seeking to its end, claims that much far heap, then reads it in chunks. After
 * Read, bytes.size() is what the caller must later give back to the heap.
 */
#include "platform/mod/module_file.h"

#include <algorithm>

#include "platform/dos/dos_file.h"
#include "platform/mod/mod.h"
#include "platform/runtime/memory_figures.h"

namespace mod_kit {
namespace {

// Fits the 16-bit count of a read: 70000 bytes go as 32768, 32768 and 4464.
constexpr uint16_t kChunk = 32768;

}  // namespace

ReadResult ReadModuleFile(const std::string& dosPath, std::vector<uint8_t>& bytes) {
  dos::File file;
  if (file.Open(dosPath) != 0) return ReadResult::NotOpened;
  uint32_t size = 0, start = 0;
  if (file.Seek(0, 2, &size) != 0 || file.Seek(0, 0, &start) != 0) return ReadResult::NotOpened;
  // The limit is tested first, so an oversized file claims nothing.
  if (size > kModMaxBytes || !runtime::TakeFar(size)) return ReadResult::TooLarge;
  bytes.resize(size);
  uint32_t done = 0;
  while (done < size) {
    uint16_t got = 0;
    uint16_t want = uint16_t(std::min<uint32_t>(kChunk, size - done));
    if (file.Read(bytes.data() + done, want, &got) != 0 || got == 0) break;
    done += got;
  }
  if (done < size) {  // the file shrank under us: what is there is all there is
    runtime::GiveBackFar(size - done);
    bytes.resize(done);
  }
  return ReadResult::Read;
}

}  // namespace mod_kit
