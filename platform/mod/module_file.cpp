/*
 * Reads a whole file through DOS calls into a vector, charging its full size to the far heap
 * before the first byte is read. After Read, the caller owes the far heap bytes.size() bytes; the
 * other results leave nothing taken.
 */
#include "platform/mod/module_file.h"

#include <algorithm>

#include "platform/dos/dos.h"
#include "platform/mod/mod.h"
#include "platform/runtime/memory_figures.h"

namespace mod_kit {
namespace {

constexpr uint16_t kChunk = 32768;

// Closes the handle on every way out.
struct OpenFile {
  uint16_t handle = 0;
  bool open = false;
  ~OpenFile() {
    if (open) dos::Close(handle);
  }
};

}  // namespace

ReadResult ReadModuleFile(const std::string& dosPath, std::vector<uint8_t>& bytes) {
  OpenFile file;
  if (dos::Open(dosPath, &file.handle) != 0) return ReadResult::NotOpened;
  file.open = true;
  uint32_t size = 0, start = 0;
  // Seeking to the end yields the size; without the second seek the reads would start there.
  if (dos::Seek(file.handle, 0, 2, &size) != 0 || dos::Seek(file.handle, 0, 0, &start) != 0) return ReadResult::NotOpened;
  if (size > kModMaxBytes || !runtime::TakeFar(size)) return ReadResult::TooLarge;
  bytes.resize(size);
  uint32_t done = 0;
  // A file of 70000 bytes takes reads of 32768, 32768 and 4464.
  while (done < size) {
    uint16_t got = 0;
    uint16_t want = uint16_t(std::min<uint32_t>(kChunk, size - done));
    if (dos::Read(file.handle, bytes.data() + done, want, &got) != 0 || got == 0) break;
    done += got;
  }
  if (done < size) {  // the file shrank under us: what is there is all there is
    runtime::GiveBackFar(size - done);
    bytes.resize(done);
  }
  return ReadResult::Read;
}

}  // namespace mod_kit
