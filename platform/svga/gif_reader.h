#pragma once
// A GIF87a file read through the DOS drive with giflib, as far as the kit's contract takes it:
// the screen descriptor, the global colour table and the first image, row by row.
#include <array>
#include <cstdint>
#include <string>

#include <gif_lib.h>

#include "platform/dos/dos_file.h"
#include "platform/time/callback_guard.h"

namespace svga {

class GifReader {
 public:
  GifReader() = default;
  GifReader(const GifReader&) = delete;
  GifReader& operator=(const GifReader&) = delete;
  ~GifReader();

  // Opens the file and reads up to the first image's pixel data: a GIF result code.
  int16_t Open(const std::string& fileName);
  // After a successful Open: the global colour table and the first image's descriptor.
  const ColorMapObject& ColourTable() const { return *gif_->SColorMap; }
  const GifImageDesc& Image() const { return gif_->Image; }
  // The next row of the image (Image().Width pixels); false on bad or missing data.
  bool ReadRow(uint8_t* row);

 private:
  static int ReadBytes(GifFileType* gif, GifByteType* bytes, int count);
  int Read(GifByteType* bytes, int count);
  bool Refill();

  dos::File file_;
  // giflib asks for a few bytes at a time; the file is read in large blocks, as a DOS decoder's
  // own buffer did.
  std::array<uint8_t, 16384> buffer_{};
  size_t buffered_ = 0, used_ = 0;
  GifFileType* gif_ = nullptr;
  char signature_[6] = {};
  int signatureBytes_ = 0;
  timing::CallbackGuard guard_;  // what a read threw while giflib had the call (see ReadBytes)
  int rowsRead_ = 0;
  bool terminatorOwed_ = false;  // while the last row is read: a file that ends there lacks only its terminator
};

}  // namespace svga
