#include "platform/svga/gif_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/svga/svga.h"
#include "platform/time/clock.h"

namespace svga {
namespace {

constexpr char kSignature[6] = {'G', 'I', 'F', '8', '7', 'a'};

}  // namespace

GifReader::~GifReader() {
  if (gif_) DGifCloseFile(gif_, nullptr);
}

bool GifReader::Refill() {
  uint16_t got = 0;
  if (file_.Read(buffer_.data(), uint16_t(buffer_.size()), &got) != 0) got = 0;
  buffered_ = got;
  used_ = 0;
  return got > 0;
}

// giflib's input function. giflib can work long between two reads (a stream of clear codes
// decodes to no pixel, however long it runs), so each read serves the display first, and a
// request to end the program is acted on within one data sub-block. What a read throws fails it
// and is thrown again once giflib has returned.
int GifReader::ReadBytes(GifFileType* gif, GifByteType* bytes, int count) {
  auto* self = static_cast<GifReader*>(gif->UserData);
  int done = 0;
  self->guard_.Run([&] {
    timing::KeepServed();
    done = self->Read(bytes, count);
  });
  return done;
}

// The file through the buffer, the first six bytes kept to check the signature, which giflib
// accepts for every version.
int GifReader::Read(GifByteType* bytes, int count) {
  int done = 0;
  while (done < count) {
    if (used_ == buffered_ && !Refill()) break;
    size_t chunk = std::min(size_t(count - done), buffered_ - used_);
    std::memcpy(bytes + done, buffer_.data() + used_, chunk);
    used_ += chunk;
    done += int(chunk);
  }
  // Once the last row is decoded giflib reads on to the data's terminator. A file that ends
  // there holds every pixel: the terminator it lacks is supplied, once. Where the data itself is
  // cut short the zero makes nothing whole, and giflib still fails the row.
  if (done == 0 && count == 1 && std::exchange(terminatorOwed_, false)) {
    bytes[0] = 0;
    return 1;
  }
  int keep = std::min(done, int(sizeof signature_) - signatureBytes_);
  if (keep > 0) {
    std::memcpy(signature_ + signatureBytes_, bytes, size_t(keep));
    signatureBytes_ += keep;
  }
  return done;
}

int16_t GifReader::Open(const std::string& fileName) {
  if (file_.Open(fileName) != 0) return kGifNotOpened;
  int error = 0;
  gif_ = DGifOpen(this, ReadBytes, &error);
  guard_.RethrowHeld();
  bool gif87a = signatureBytes_ == int(sizeof kSignature) && std::memcmp(signature_, kSignature, sizeof kSignature) == 0;
  if (!gif87a) return kGifNotGif87a;
  if (!gif_) return kGifFault;
  if (!gif_->SColorMap) return kGifNoGlobalColourTable;
  if (gif_->AspectByte != 0) return kGifFault;
  // GIF87a knows no extension blocks: the image must follow the colour table at once.
  GifRecordType record;
  bool imageFollows = DGifGetRecordType(gif_, &record) != GIF_ERROR && record == IMAGE_DESC_RECORD_TYPE &&
                      DGifGetImageDesc(gif_) != GIF_ERROR;
  guard_.RethrowHeld();
  if (!imageFollows) return kGifFault;
  if (gif_->Image.Interlace) return kGifInterlaced;
  if (gif_->Image.ColorMap) return kGifNoGlobalColourTable;
  return kGifOk;
}

bool GifReader::ReadRow(uint8_t* row) {
  terminatorOwed_ = ++rowsRead_ == gif_->Image.Height;
  bool read = DGifGetLine(gif_, row, gif_->Image.Width) == GIF_OK;
  terminatorOwed_ = false;
  guard_.RethrowHeld();
  return read;
}

}  // namespace svga
