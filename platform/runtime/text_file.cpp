/*
 * Serves reading from a drive file or from bytes in memory through one window: data_, with pos_ as
 * the next byte and len_ as the end. Fill alone loads it, and Eof, Peek and Copy call Fill before
 * they look at data_. Text readers stop in front of 1Ah without taking it, so later calls meet the
 * same end, while binary reads pass over it.
 */
#include "platform/runtime/text_file.h"

#include <cstring>

namespace runtime {
namespace {

// A reader of lines into a string: nothing is verbatim.
struct StringSink {
  std::string& text;
  void Run(std::string_view run) { text += run; }
  void Byte(uint8_t b) { text += char(b); }
  bool Verbatim() const { return false; }
};

}  // namespace

InputFile::InputFile() : buffer_(new uint8_t[kBufferBytes]) {}
// The heap block keeps its address when buffer_ moves, so the copied data_ still points to the
// right bytes in the new object.
InputFile::InputFile(InputFile&&) noexcept = default;
InputFile& InputFile::operator=(InputFile&&) noexcept = default;
InputFile::~InputFile() = default;

bool InputFile::Open(const std::string& dosPath) {
  Close();
  return file_.Open(dosPath) == 0;
}

void InputFile::OpenMemory(std::span<const uint8_t> bytes) {
  Close();
  memory_ = bytes;
  inMemory_ = true;
}

void InputFile::Close() {
  file_.Close();
  memory_ = {};
  inMemory_ = false;
  // Opening closes first, so ServeWhileReading has to be called after Open or OpenMemory to take
  // effect.
  serve_ = false;
  ResetReading();
}

void InputFile::ResetReading() {
  memoryPos_ = 0;
  physicalEnd_ = false;
  readFailed_ = false;
  afterBareLf_ = false;
  data_ = buffer_.get();
  pos_ = 0;
  len_ = 0;
  loads_ = 0;
}

// A file moved from has no buffer: it reads nothing.
bool InputFile::IsOpen() const { return buffer_ && (inMemory_ || file_.IsOpen()); }

bool InputFile::Rewind() {
  // After a single load with pos_ still 0, as Peek leaves it, the window still starts at the
  // file's first byte. After a second load it no longer does.
  if (loads_ == 0 || (loads_ == 1 && pos_ == 0 && len_ > 0)) return true;
  uint32_t position = 0;
  if (!inMemory_ && file_.Seek(0, 0, &position) != 0) return false;
  ResetReading();
  return true;
}

// Makes the next byte available in the buffer; false at the physical end.
bool InputFile::Fill() {
  if (pos_ < len_) return true;
  if (serve_) timing::KeepServed();
  if (!IsOpen() || physicalEnd_) return false;
  pos_ = 0;
  if (inMemory_) {
    // Memory is served in place, without copying: 20000 bytes come as 16384, then 3616, then 0,
    // which marks the physical end.
    data_ = memory_.data() + memoryPos_;
    len_ = std::min(kBufferBytes, memory_.size() - memoryPos_);
    memoryPos_ += len_;
  } else {
    uint16_t got = 0;
    readFailed_ = file_.Read(buffer_.get(), uint16_t(kBufferBytes), &got) != 0;
    // A failed read counts as no bytes, so physicalEnd_ is set below and no further read is tried.
    if (readFailed_) got = 0;
    len_ = got;
  }
  physicalEnd_ = len_ == 0;
  loads_ += !physicalEnd_;
  return len_ > 0;
}

bool InputFile::Eof() { return !Fill() || data_[pos_] == kEndOfText; }

int InputFile::ReadByte() {
  if (Eof()) return -1;
  timing::MarkBusy();
  return data_[pos_++];
}

std::string_view InputFile::TextAhead() {
  if (Eof()) return {};
  const uint8_t* start = data_ + pos_;
  const void* end = std::memchr(start, kEndOfText, len_ - pos_);
  size_t n = end ? size_t(static_cast<const uint8_t*>(end) - start) : len_ - pos_;
  return {reinterpret_cast<const char*>(start), n};
}

size_t InputFile::PlainRun(size_t most) const {
  size_t end = pos_ + std::min(most, len_ - pos_), n = pos_;
  while (n < end && data_[n] != 0 && data_[n] != kCr && data_[n] != kLf && data_[n] != kEndOfText) ++n;
  return n - pos_;
}

bool InputFile::ReadLinePart(std::string& part, size_t maxBytes) {
  part.clear();
  StringSink sink{part};
  return ReadLinePart(sink, maxBytes).ended;
}

size_t InputFile::ReadText(void* buffer, size_t n) { return Copy(buffer, n, true); }

size_t InputFile::ReadBinary(void* buffer, size_t n) { return Copy(buffer, n, false); }

size_t InputFile::Peek(void* buffer, size_t n) {
  if (!Fill()) return 0;
  // Limited to what is loaded: with 3 bytes left in the window, asking for 10 gives 3 even when
  // the file goes on.
  size_t take = std::min(n, len_ - pos_);
  std::memcpy(buffer, data_ + pos_, take);
  return take;
}

size_t InputFile::Copy(void* buffer, size_t n, bool stopAtEndOfText) {
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < n && (stopAtEndOfText ? !Eof() : Fill())) {
    size_t take = std::min(n - done, len_ - pos_);
    // Eof has just ruled out 1Ah at pos_, so take stays above 0 and each turn advances.
    if (stopAtEndOfText)
      if (const void* end = std::memchr(data_ + pos_, kEndOfText, take))
        take = size_t(static_cast<const uint8_t*>(end) - (data_ + pos_));
    std::memcpy(out + done, data_ + pos_, take);
    pos_ += take;
    done += take;
  }
  if (done > 0) timing::MarkBusy();
  return done;
}

}  // namespace runtime
