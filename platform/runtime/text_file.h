#pragma once
// Files as the language run time opens them: sequential input, in which the byte 1Ah ends the
// file, and binary access; and the viewer's line rules over that input, the one reading of lines
// for every reader of them. Reading is buffered, so a file of any size costs bounded memory. The
// input is a file of the PC's drive or bytes in memory, read as such a file would be.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/dos_file.h"
#include "platform/time/clock.h"

namespace runtime {

// What a reader of lines adds to the rules that always hold (see ReadLinePart).
struct LineRules {
  bool lfEndsLine = false;     // every LF not handed over verbatim ends the line too
  bool lineEndCounts = false;  // the CR that ends the line counts toward the part's bound
};

struct LinePart {
  size_t handed;  // bytes handed over, the line end not counted
  bool ended;     // false: the line goes on past the bound, in the next call
};

class InputFile {
 public:
  InputFile();
  InputFile(InputFile&&) noexcept;
  InputFile& operator=(InputFile&&) noexcept;
  ~InputFile();

  bool Open(const std::string& dosPath);  // false when the file cannot be opened (not found, not a file)
  // The bytes as the file's content (they must outlive the reading).
  void OpenMemory(std::span<const uint8_t> bytes);
  void Close();
  bool IsOpen() const;
  // A read of the drive failed (the reading ended there, as at the file's end).
  bool ReadFailed() const { return readFailed_; }
  // Reading starts again at the file's first byte; false when the file cannot go there. Before
  // anything is read (Peek reads nothing) it costs nothing, not even a seek.
  bool Rewind();
  // Each refill of the buffer first keeps the display served (a reader that goes on for long).
  void ServeWhileReading() { serve_ = true; }

  // Sequential input: at the end when the physical end is reached or the next byte is 1Ah.
  bool Eof();
  int ReadByte();  // the next byte, or -1 at the end
  // The next bytes of sequential input that the buffer holds, up to the end; empty at the end.
  // Skip(n) takes n of them, as n ReadByte calls would.
  std::string_view TextAhead();
  void Skip(size_t n) { pos_ += n; }

  // One line by the viewer's rules: a line ends at CR; an LF right after that CR (NULs before it
  // dropped) belongs to the line end; an LF without a CR before it stays in the line (so does a
  // CR right after such an LF); NUL bytes are dropped. A part reads at most maxBytes of the line
  // (NULs count, and the CR where rules say so) and tells whether the line ended with it, so a
  // line of any length streams through. The bytes go to the sink as they are read: sink.Run(text)
  // for a run of them, sink.Byte(b) for one; while sink.Verbatim() the next byte is handed over
  // as it is, CR and NUL included.
  template <typename Sink>
  LinePart ReadLinePart(Sink& sink, size_t maxBytes, LineRules rules = {});
  bool ReadLinePart(std::string& part, size_t maxBytes);
  // Sequential input in blocks: up to n bytes before the end; returns the count, 0 at the end.
  size_t ReadText(void* buffer, size_t n);

  // Binary access: up to n bytes from the current position, 1Ah included; returns the count.
  size_t ReadBinary(void* buffer, size_t n);
  // The same without reading them: they are still the next bytes (at most a buffer load).
  size_t Peek(void* buffer, size_t n);

 private:
  static constexpr size_t kBufferBytes = 16384;
  static constexpr uint8_t kEndOfText = 0x1A, kCr = 13, kLf = 10;
  bool Fill();
  size_t Copy(void* buffer, size_t n, bool stopAtEndOfText);
  size_t PlainRun(size_t most) const;
  void ResetReading();

  dos::File file_;
  std::span<const uint8_t> memory_;
  bool inMemory_ = false;
  size_t memoryPos_ = 0;
  bool serve_ = false;
  bool physicalEnd_ = false;
  bool readFailed_ = false;
  bool afterBareLf_ = false;
  std::unique_ptr<uint8_t[]> buffer_;
  const uint8_t* data_ = nullptr;  // the buffer, or the part of memory under way
  size_t pos_ = 0;
  size_t len_ = 0;
  int loads_ = 0;  // of the buffer since the start
};

template <typename Sink>
LinePart InputFile::ReadLinePart(Sink& sink, size_t maxBytes, LineRules rules) {
  maxBytes = std::max<size_t>(maxBytes, 1);
  if (!Eof()) timing::MarkBusy();
  size_t taken = 0, handed = 0;  // taken: bytes read of the part, NULs included
  while (!Eof()) {
    if (rules.lineEndCounts && taken >= maxBytes) return {handed, false};
    if (size_t run = PlainRun(maxBytes - taken)) {
      sink.Run(std::string_view(reinterpret_cast<const char*>(data_ + pos_), run));
      pos_ += run;
      taken += run;
      handed += run;
      afterBareLf_ = false;
      continue;
    }
    uint8_t c = data_[pos_];
    bool verbatim = sink.Verbatim();
    if (!verbatim && c == kCr && !afterBareLf_) {
      ++pos_;
      if (rules.lineEndCounts) ++taken;
      for (; taken < maxBytes && !Eof() && data_[pos_] == 0; ++taken) ++pos_;
      if (!Eof() && data_[pos_] == kLf) ++pos_;
      return {handed, true};
    }
    if (taken >= maxBytes) return {handed, false};
    ++pos_;
    ++taken;
    if (verbatim) {
      sink.Byte(c);
      ++handed;
      afterBareLf_ = false;
      continue;
    }
    if (c == 0) continue;
    if (c == kLf && rules.lfEndsLine) return {handed, true};
    sink.Byte(c);
    ++handed;
    afterBareLf_ = c == kLf;
  }
  afterBareLf_ = false;
  return {handed, true};
}

}  // namespace runtime
