#pragma once
// Files as the language run time opens them: sequential input, in which the byte 1Ah ends the
// file, and binary access. Reading is buffered, so a file of any size costs bounded memory.
#include <cstddef>
#include <cstdint>
#include <string>

namespace runtime {

class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool Open(const std::string& dosPath);  // false when the file cannot be opened (not found, not a file)
  void Close();
  bool IsOpen() const;

  // Sequential input: at the end when the physical end is reached or the next byte is 1Ah.
  bool Eof();
  int ReadByte();  // the next byte, or -1 at the end

  // One line by the viewer's rules: a line ends at CR; an LF right after that CR is dropped;
  // an LF without a CR before it stays in the line (so does a CR right after such an LF);
  // NUL bytes are dropped. ReadLinePart reads at most maxBytes of the line at a time (NULs
  // count) and tells whether the line ended with this part, so a line of any length streams
  // through.
  bool ReadLinePart(std::string& part, size_t maxBytes);
  std::string ReadLine();
  // Sequential input in blocks: up to n bytes before the end; returns the count, 0 at the end.
  size_t ReadText(void* buffer, size_t n);

  // Binary access: up to n bytes from the current position, 1Ah included; returns the count.
  size_t ReadBinary(void* buffer, size_t n);

 private:
  bool Fill();
  size_t Copy(void* buffer, size_t n, bool stopAtEndOfText);
  uint16_t handle_ = 0;
  bool open_ = false;
  bool physicalEnd_ = false;
  bool afterBareLf_ = false;
  uint8_t buffer_[16384];
  size_t pos_ = 0;
  size_t len_ = 0;
};

}  // namespace runtime
