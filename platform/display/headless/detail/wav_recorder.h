#pragma once
// The run's sound written to a WAV file: 16-bit stereo PCM at the mixer's rate. The header's
// lengths are filled in as the recording closes.
#include <cstdint>
#include <cstdio>
#include <string>

namespace headless {

class WavRecorder {
 public:
  WavRecorder() = default;
  ~WavRecorder();
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;

  bool Open(const std::string& path);  // false when the file cannot be written
  void Append(const int16_t* stereo, int frames);
  bool Recording() const { return file_ != nullptr; }

 private:
  void WriteHeader();
  std::FILE* file_ = nullptr;
  uint32_t dataBytes_ = 0;
};

}  // namespace headless
