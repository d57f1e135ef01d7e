#pragma once
// A pack's bytes as libzip reads them: a host file by positioned reads alone (host_read.h), or
// bytes in memory (a pack inside a pack).
#include <cstdint>
#include <memory>
#include <vector>

#include <zip.h>

#include "platform/dos/host_open.h"
#include "platform/time/callback_guard.h"

namespace dos {

class PackFile {
 public:
  // Null when the file cannot be examined.
  static std::unique_ptr<PackFile> FromFile(HostFd file);
  static std::unique_ptr<PackFile> FromBytes(std::vector<uint8_t> bytes);
  ~PackFile();
  PackFile(const PackFile&) = delete;
  PackFile& operator=(const PackFile&) = delete;

  // The archive, read-only; null when the bytes are no pack. It reads through this object, which
  // must outlive it. The display is served while the pack's directory is read, so that a request
  // to end the program is acted on within a huge one (here, once libzip has let go of it).
  zip* OpenArchive();

 private:
  PackFile() = default;
  static zip_int64_t Serve(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command);
  zip_int64_t Read(uint8_t* data, uint64_t length);
  bool Fill();
  bool ServeWhileOpening();

  HostFd file_;                 // not open for bytes in memory
  std::vector<uint8_t> window_; // the pack's bytes from windowAt_ on: all of them, or a block read ahead
  uint64_t windowAt_ = 0;
  uint64_t size_ = 0;
  uint64_t offset_ = 0;
  uint64_t sinceServed_ = 0;    // bytes read since the display was last served
  bool opening_ = false;
  timing::CallbackGuard served_;  // holds the end of the program, met while libzip read
  zip_error_t error_{};
};

}  // namespace dos
