/*
 * Records 16-bit stereo sound to a WAV file. Open writes a header for no data, Append adds samples
 * and counts their bytes in dataBytes_, and the destructor writes the header again with the final
 * sizes, so these are right only after the recorder is destroyed.
 */
#include "platform/display/headless/detail/wav_recorder.h"

#include <limits>

#include "platform/sound/sound.h"

namespace headless {
namespace {

constexpr uint16_t kChannels = 2, kBitsPerSample = 16;
constexpr uint32_t kBlockBytes = kChannels * kBitsPerSample / 8;
constexpr uint32_t kHeaderBytes = 44;

void Put32(std::FILE* file, uint32_t value) {
  for (int i = 0; i < 4; ++i) std::fputc(int(value >> (8 * i) & 0xFF), file);
}
void Put16(std::FILE* file, uint16_t value) {
  std::fputc(value & 0xFF, file);
  std::fputc(value >> 8, file);
}

}  // namespace

WavRecorder::~WavRecorder() {
  if (!file_) return;
  WriteHeader();
  std::fclose(file_);
}

bool WavRecorder::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  WriteHeader();
  return std::ferror(file_) == 0;
}

void WavRecorder::Append(const int16_t* stereo, int frames) {
  if (!file_ || frames <= 0) return;
  // A RIFF file ends at 4 GiB; a longer run keeps its first hours.
  uint32_t room = std::numeric_limits<uint32_t>::max() - kHeaderBytes - dataBytes_;
  // Rounded down to whole frames, so a full file never ends between left and right. For 100 frames
  // this is 400 bytes, or 200 samples.
  uint32_t bytes = std::min<uint32_t>(uint32_t(frames) * kBlockBytes, room / kBlockBytes * kBlockBytes);
  for (uint32_t i = 0; i < bytes / 2; ++i) Put16(file_, uint16_t(stereo[i]));
  dataBytes_ += bytes;
}

void WavRecorder::WriteHeader() {
  std::fseek(file_, 0, SEEK_SET);
  std::fputs("RIFF", file_);
  // The RIFF size leaves out the first 8 bytes of the file: 400 bytes of data give 436.
  Put32(file_, kHeaderBytes - 8 + dataBytes_);
  std::fputs("WAVEfmt ", file_);
  Put32(file_, 16);
  Put16(file_, 1);  // PCM
  Put16(file_, kChannels);
  Put32(file_, sound::kMixRate);
  Put32(file_, sound::kMixRate * kBlockBytes);
  Put16(file_, uint16_t(kBlockBytes));
  Put16(file_, kBitsPerSample);
  std::fputs("data", file_);
  Put32(file_, dataBytes_);
  // Puts the position behind the header or the data, where Append goes on.
  std::fseek(file_, 0, SEEK_END);
}

}  // namespace headless
