/*
 * Passes calls on to the DOS handle table only while open_ is set, so a number left in handle_
 * after closing, which the table may since have given to another file, is never used.
 */
#include "platform/dos/dos_file.h"

#include <utility>

#include "platform/dos/dos.h"

namespace dos {

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = other.handle_;
    open_ = std::exchange(other.open_, false);
  }
  return *this;
}

uint16_t File::Open(const std::string& path) {
  // The old file is closed first, so a failed open leaves this object closed.
  Close();
  uint16_t error = dos::Open(path, &handle_);
  open_ = error == 0;
  return error;
}

uint16_t File::Read(void* buffer, uint16_t count, uint16_t* bytesRead) {
  *bytesRead = 0;
  return open_ ? dos::Read(handle_, buffer, count, bytesRead) : kInvalidHandle;
}

uint16_t File::Seek(int32_t offset, int origin, uint32_t* position) {
  return open_ ? dos::Seek(handle_, offset, origin, position) : kInvalidHandle;
}

void File::Close() {
  if (std::exchange(open_, false)) dos::Close(handle_);
}

}  // namespace dos
