#pragma once
// One DOS file handle and its owner: opened through Open, closed when the owner lets it go, so
// that no way out of a reader leaves a handle of the PC's table taken.
#include <cstdint>
#include <string>

namespace dos {

class File {
 public:
  File() = default;
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept : handle_(other.handle_), open_(other.open_) { other.open_ = false; }
  File& operator=(File&& other) noexcept;

  // The calls of dos.h on this file: DOS error codes, 0 = success. Open closes what was open.
  uint16_t Open(const std::string& path);
  uint16_t Read(void* buffer, uint16_t count, uint16_t* bytesRead);
  uint16_t Seek(int32_t offset, int origin, uint32_t* position);
  void Close();
  bool IsOpen() const { return open_; }

 private:
  uint16_t handle_ = 0;
  bool open_ = false;
};

}  // namespace dos
