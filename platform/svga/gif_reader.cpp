/*
 * Feeds giflib from a DOS file and admits only plain GIF87a pictures. giflib pulls its input
 * through ReadBytes, which empties buffer_ and has Refill load the next block. Open must have
 * returned kGifOk before the table, descriptor or rows are used, because gif_ can still be null
 * after a failure; the destructor releases whatever was opened.
 */
#include "platform/svga/gif_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/svga/svga.h"

namespace svga {
namespace {

constexpr char kSignature[6] = {'G', 'I', 'F', '8', '7', 'a'};

}  // namespace

GifReader::~GifReader() {
  if (gif_) DGifCloseFile(gif_, nullptr);
  if (fileOpen_) dos::Close(handle_);
}

bool GifReader::Refill() {
  uint16_t got = 0;
  // A read error counts as the end of the file, so callers see only a short read.
  if (dos::Read(handle_, buffer_.data(), uint16_t(buffer_.size()), &got) != 0) got = 0;
  buffered_ = got;
  used_ = 0;
  return got > 0;
}

// giflib's input function: the file through the buffer, the first six bytes kept to check the
// signature, which giflib accepts for every version.
int GifReader::ReadBytes(GifFileType* gif, GifByteType* bytes, int count) {
  auto* self = static_cast<GifReader*>(gif->UserData);
  int done = 0;
  while (done < count) {
    if (self->used_ == self->buffered_ && !self->Refill()) break;
    size_t chunk = std::min(size_t(count - done), self->buffered_ - self->used_);
    std::memcpy(bytes + done, self->buffer_.data() + self->used_, chunk);
    self->used_ += chunk;
    done += int(chunk);
  }
  // The signature may arrive in pieces: with 4 bytes kept, a read of 5 adds its first 2, and later
  // reads add none.
  int keep = std::min(done, int(sizeof self->signature_) - self->signatureBytes_);
  if (keep > 0) {
    std::memcpy(self->signature_ + self->signatureBytes_, bytes, size_t(keep));
    self->signatureBytes_ += keep;
  }
  return done;
}

int16_t GifReader::Open(const std::string& fileName) {
  if (dos::Open(fileName, &handle_) != 0) return kGifNotOpened;
  fileOpen_ = true;
  int error = 0;
  gif_ = DGifOpen(this, ReadBytes, &error);
  // Tested before gif_, so that a file giflib rejects for its signature is reported as not GIF87a,
  // not as a fault.
  bool gif87a = signatureBytes_ == int(sizeof kSignature) && std::memcmp(signature_, kSignature, sizeof kSignature) == 0;
  if (!gif87a) return kGifNotGif87a;
  if (!gif_) return kGifFault;
  if (!gif_->SColorMap) return kGifNoGlobalColourTable;
  if (gif_->AspectByte != 0) return kGifFault;
  // GIF87a knows no extension blocks: the image must follow the colour table at once.
  GifRecordType record;
  if (DGifGetRecordType(gif_, &record) == GIF_ERROR || record != IMAGE_DESC_RECORD_TYPE) return kGifFault;
  if (DGifGetImageDesc(gif_) == GIF_ERROR) return kGifFault;
  if (gif_->Image.Interlace) return kGifInterlaced;
  if (gif_->Image.ColorMap) return kGifNoGlobalColourTable;
  return kGifOk;
}

// giflib keeps the decoding position, so rows come only in order, top to bottom, and row must hold
// Image.Width bytes.
bool GifReader::ReadRow(uint8_t* row) { return DGifGetLine(gif_, row, gif_->Image.Width) == GIF_OK; }

}  // namespace svga
