#include "platform/runtime/text_file.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/time/clock.h"

namespace runtime {
namespace {

constexpr uint8_t kEndOfText = 0x1A;
constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;
constexpr size_t kLinePartBytes = 4096;

}  // namespace

InputFile::~InputFile() { Close(); }

bool InputFile::Open(const std::string& dosPath) {
  Close();
  uint16_t handle = 0;
  if (dos::Open(dosPath, &handle) != 0) return false;
  handle_ = handle;
  open_ = true;
  return true;
}

void InputFile::Close() {
  if (open_) dos::Close(handle_);
  open_ = false;
  physicalEnd_ = false;
  afterBareLf_ = false;
  pos_ = 0;
  len_ = 0;
}

bool InputFile::IsOpen() const { return open_; }

// Makes the next byte available in the buffer; false at the physical end.
bool InputFile::Fill() {
  if (pos_ < len_) return true;
  if (!open_ || physicalEnd_) return false;
  uint16_t got = 0;
  if (dos::Read(handle_, buffer_, sizeof buffer_, &got) != 0 || got == 0) {
    physicalEnd_ = true;
    return false;
  }
  pos_ = 0;
  len_ = got;
  return true;
}

bool InputFile::Eof() { return !Fill() || buffer_[pos_] == kEndOfText; }

int InputFile::ReadByte() {
  if (Eof()) return -1;
  timing::MarkBusy();
  return buffer_[pos_++];
}

bool InputFile::ReadLinePart(std::string& part, size_t maxBytes) {
  part.clear();
  maxBytes = std::max<size_t>(maxBytes, 1);
  if (!Eof()) timing::MarkBusy();
  // NULs are dropped but still counted, so that one part never reads more than maxBytes.
  size_t taken = 0;
  while (!Eof()) {
    uint8_t c = buffer_[pos_];
    if (c == kCr && !afterBareLf_) {
      ++pos_;
      // The LF of a CR LF pair belongs to the line end; NULs in between are dropped (as many as
      // the part may still read).
      while (!Eof() && buffer_[pos_] == 0 && taken++ < maxBytes) ++pos_;
      if (!Eof() && buffer_[pos_] == kLf) ++pos_;
      return true;
    }
    if (taken >= maxBytes) return false;
    ++pos_;
    ++taken;
    if (c == 0) continue;
    part += char(c);
    afterBareLf_ = c == kLf;
  }
  afterBareLf_ = false;
  return true;
}

std::string InputFile::ReadLine() {
  std::string line;
  std::string part;
  while (!ReadLinePart(part, kLinePartBytes)) line += part;
  return line + part;
}

size_t InputFile::ReadText(void* buffer, size_t n) { return Copy(buffer, n, true); }

size_t InputFile::ReadBinary(void* buffer, size_t n) { return Copy(buffer, n, false); }

size_t InputFile::Copy(void* buffer, size_t n, bool stopAtEndOfText) {
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < n && (stopAtEndOfText ? !Eof() : Fill())) {
    size_t take = std::min(n - done, len_ - pos_);
    if (stopAtEndOfText)
      if (const void* end = std::memchr(buffer_ + pos_, kEndOfText, take))
        take = size_t(static_cast<const uint8_t*>(end) - (buffer_ + pos_));
    std::memcpy(out + done, buffer_ + pos_, take);
    pos_ += take;
    done += take;
  }
  if (done > 0) timing::MarkBusy();
  return done;
}

}  // namespace runtime
