/*
 * Feeds libzip a pack's bytes through callbacks, from a host file or from memory. OpenArchive
 * hands libzip a source whose state is the PackFile itself, so the object must outlive the
 * archive. libzip then calls Serve, which keeps the position in offset_; Read copies from window_,
 * and Fill reloads it from the file. While an archive is being opened, Read also keeps the rest of
 * the program served.
 */
#include "platform/dos/detail/pack_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos/detail/host_read.h"
#include "platform/time/clock.h"

namespace dos {
namespace {

// libzip reads a pack's directory a few bytes at a time: a file is read in blocks of this size.
constexpr uint64_t kReadAhead = 64 << 10;
// About a thousand directory entries, a few milliseconds of libzip's work.
constexpr uint64_t kServeEvery = 64 << 10;

}  // namespace

std::unique_ptr<PackFile> PackFile::FromFile(HostFd file) {
  struct stat info;
  if (!file.IsOpen() || fstat(file.fd(), &info) != 0) return nullptr;
  std::unique_ptr<PackFile> pack(new PackFile);
  pack->file_ = std::move(file);
  pack->size_ = uint64_t(info.st_size);
  return pack;
}

std::unique_ptr<PackFile> PackFile::FromBytes(std::vector<uint8_t> bytes) {
  std::unique_ptr<PackFile> pack(new PackFile);
  pack->size_ = bytes.size();
  // The window is the whole pack, so Read finds its bytes there without Fill, which needs a host
  // file.
  pack->window_ = std::move(bytes);
  return pack;
}

PackFile::~PackFile() { zip_error_fini(&error_); }

zip* PackFile::OpenArchive() {
  zip_source_t* source = zip_source_function_create(Serve, this, nullptr);
  if (!source) return nullptr;
  opening_ = true;
  zip_error_t error;
  zip_error_init(&error);
  zip* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  opening_ = false;
  // libzip takes over the source only when the open succeeds; after a failure it is still ours to
  // free.
  if (!archive) zip_source_free(source);
  // What was held back during the reads is rethrown only here, after libzip's C code has returned.
  // The archive is discarded first, as the caller will never get the pointer.
  if (served_.Holds()) {
    if (archive) zip_discard(archive);
    served_.RethrowHeld();
  }
  return archive;
}

// False once the program is to end: every read fails from then on, and libzip gives up.
bool PackFile::ServeWhileOpening() {
  // With reads of 4096 bytes, sixteen bring the count to 65536 and the seventeenth serves the
  // program.
  if (!opening_ || sinceServed_ < kServeEvery) return !served_.Holds();
  sinceServed_ = 0;
  return served_.Run(timing::KeepServed);
}

bool PackFile::Fill() {
  // Needs offset_ below size_, or the subtraction wraps; Read returns before this at the end. In a
  // pack of 100000 bytes, a fill at 65536 asks for 34464.
  window_.resize(std::min(kReadAhead, size_ - offset_));
  windowAt_ = offset_;
  int64_t got = ReadHostAt(file_.fd(), window_.data(), window_.size(), offset_);
  // Cut to what arrived, so a failed read leaves an empty window that no later offset matches.
  window_.resize(size_t(std::max<int64_t>(got, 0)));
  if (got > 0) return true;
  zip_error_set(&error_, ZIP_ER_READ, errno);
  return false;
}

zip_int64_t PackFile::Read(uint8_t* data, uint64_t length) {
  if (!ServeWhileOpening()) {
    zip_error_set(&error_, ZIP_ER_READ, EINTR);
    return -1;
  }
  // The inner min keeps the subtraction from wrapping when the position lies past the end; the
  // length is then 0, which means end of file.
  length = std::min(length, size_ - std::min(offset_, size_));
  if (length == 0) return 0;
  bool inWindow = offset_ >= windowAt_ && offset_ < windowAt_ + window_.size();
  if (!inWindow && !Fill()) return -1;
  // A read stops at the window's end: at 65000 in a window of 0 to 65536, a request for 1000 bytes
  // yields 536, and the next read refills.
  uint64_t count = std::min(length, windowAt_ + window_.size() - offset_);
  std::memcpy(data, window_.data() + (offset_ - windowAt_), count);
  offset_ += count;
  sinceServed_ += count;
  return zip_int64_t(count);
}

zip_int64_t PackFile::Serve(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  PackFile& pack = *static_cast<PackFile*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      pack.offset_ = 0;
      return 0;
    case ZIP_SOURCE_READ:
      return pack.Read(static_cast<uint8_t*>(data), length);
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:  // the pack file is its archive's owner's to free
      return 0;
    case ZIP_SOURCE_STAT: {
      // Null when libzip's buffer is too small for the struct, with the reason already in error_.
      zip_stat_t* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &pack.error_);
      if (!stat) return -1;
      zip_stat_init(stat);
      stat->size = pack.size_;
      stat->valid |= ZIP_STAT_SIZE;
      return sizeof *stat;
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&pack.error_, data, length);
    case ZIP_SOURCE_SEEK: {
      zip_int64_t to = zip_source_seek_compute_offset(pack.offset_, pack.size_, data, length, &pack.error_);
      if (to < 0) return -1;
      pack.offset_ = uint64_t(to);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return zip_int64_t(pack.offset_);
    case ZIP_SOURCE_SUPPORTS:
      return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    default:
      zip_error_set(&pack.error_, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace dos
