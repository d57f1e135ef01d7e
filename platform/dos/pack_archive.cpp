/*
 * Opens a ZIP archive and serves its members through libzip. Pack::Open takes the file, gets the
 * archive from it and has Index collect the readable members, from which BuildPackFolders makes
 * the folders that Subfolder looks up. Members are read whole by ReadWhole or piece by piece by
 * MemberReader, which shares ownership of the pack so that the archive outlives the stream. When
 * no archive can be opened, the pack still exists but is indexed with no members.
 */
#include "platform/dos/detail/pack_archive.h"

#include <zip.h>

#include <algorithm>

#include "platform/dos/detail/pack_file.h"
#include "platform/dos/dos.h"
#include "platform/time/clock.h"

namespace dos {
namespace {

// Members whose bytes libzip can deliver: neither encrypted nor packed by a method it lacks.
bool Readable(const zip_stat_t& stat) {
  // libzip flags in valid which fields it has filled in, so each is tested before use; a member
  // without a known name or size is left out.
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) return false;
  if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0)) return false;
  return (stat.valid & ZIP_STAT_NAME) && (stat.valid & ZIP_STAT_SIZE);
}

// Members taken in between services of the display while a pack is indexed.
constexpr zip_int64_t kMembersBetweenServices = 1024;

}  // namespace

Pack::~Pack() {
  if (archive_) zip_discard(archive_);  // never zip_close: that would write
}

void Pack::Index(const DirEntry& self) {
  std::vector<PackMember> members;
  zip_int64_t count = archive_ ? zip_get_num_entries(archive_, 0) : 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    if (i % kMembersBetweenServices == 0) timing::KeepServed();
    zip_stat_t stat;
    if (zip_stat_index(archive_, zip_uint64_t(i), 0, &stat) != 0 || !Readable(stat)) continue;
    time_t modified = (stat.valid & ZIP_STAT_MTIME) ? stat.mtime : 0;
    // The archive's own index is stored, because skipped members make it differ from the position
    // in this list.
    members.push_back({i, stat.name, stat.size, modified});
  }
  folders_ = BuildPackFolders(members, self);
}

std::shared_ptr<const Pack> Pack::Open(std::unique_ptr<PackFile> file, const DirEntry& self) {
  std::shared_ptr<Pack> pack(new Pack);
  pack->file_ = std::move(file);
  if (pack->file_) pack->archive_ = pack->file_->OpenArchive();
  pack->Index(self);
  return pack;
}

std::shared_ptr<const Pack> Pack::FromFile(HostFd file, const DirEntry& self) {
  return Open(PackFile::FromFile(std::move(file)), self);
}

std::shared_ptr<const Pack> Pack::FromBytes(std::vector<uint8_t> bytes, const DirEntry& self) {
  return Open(PackFile::FromBytes(std::move(bytes)), self);
}

const PackFolder* Pack::Subfolder(const DirEntry& folder) const {
  // A pack inside the pack is listed as a directory too, but its number counts members, not
  // folders, and must not index folders_.
  if (!(folder.attribute & kDirectory) || folder.pack || folder.member < 0 || size_t(folder.member) >= folders_.size())
    return nullptr;
  return &folders_[size_t(folder.member)];
}

std::optional<std::vector<uint8_t>> Pack::ReadWhole(const DirEntry& member) const {
  zip_stat_t stat;
  if (!archive_ || zip_stat_index(archive_, zip_uint64_t(member.member), 0, &stat) != 0) return std::nullopt;
  // Checked before the buffer is allocated, as the size is whatever the archive states.
  if (stat.size > kMemberByteLimit) return std::nullopt;
  zip_file_t* file = zip_fopen_index(archive_, zip_uint64_t(member.member), 0);
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes(stat.size);
  // An empty member needs no read: got stays 0 and matches the size below.
  zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
  zip_fclose(file);
  if (got != zip_int64_t(bytes.size())) return std::nullopt;
  return bytes;
}

std::unique_ptr<MemberReader> MemberReader::Open(std::shared_ptr<const Pack> pack, const DirEntry& member) {
  zip_stat_t stat;
  if (!pack->archive_ || zip_stat_index(pack->archive_, zip_uint64_t(member.member), 0, &stat) != 0)
    return nullptr;
  std::unique_ptr<MemberReader> reader(new MemberReader);
  reader->pack_ = std::move(pack);
  reader->index_ = member.member;
  // A member over the limit reads as if it ended there, whereas ReadWhole refuses it.
  reader->size_ = std::min<uint64_t>(stat.size, kMemberByteLimit);
  if (!reader->Restart()) return nullptr;
  return reader;
}

MemberReader::~MemberReader() {
  // This runs before pack_ is released, so the archive is still open when the stream closes.
  if (file_) zip_fclose(file_);
}

bool MemberReader::Restart() {
  if (file_) zip_fclose(file_);
  file_ = zip_fopen_index(pack_->archive_, zip_uint64_t(index_), 0);
  streamed_ = 0;
  return file_ != nullptr;
}

// The stream is read forward to the position; one behind it starts it again.
bool MemberReader::SkipTo(uint64_t position) {
  // streamed_ is where the stream stands. From 10000, a position of 12000 reads 2000 bytes on,
  // while 500 starts again and reads 500. A null stream, left by a failed restart, is opened anew.
  if ((position < streamed_ || !file_) && !Restart()) return false;
  uint8_t scratch[8192];
  while (streamed_ < position) {
    zip_int64_t got = zip_fread(file_, scratch, std::min<uint64_t>(sizeof scratch, position - streamed_));
    // Data that ends before the position is a failure; going on would loop forever.
    if (got <= 0) return false;
    streamed_ += uint64_t(got);
  }
  return true;
}

int64_t MemberReader::Read(void* buffer, uint64_t count) {
  if (position_ >= size_) return 0;
  count = std::min(count, size_ - position_);
  if (!SkipTo(position_)) return -1;
  zip_int64_t got = zip_fread(file_, buffer, count);
  if (got < 0) return -1;
  // SkipTo left both counters equal and both advance by what was delivered, so reading in sequence
  // never restarts the stream.
  streamed_ += uint64_t(got);
  position_ += uint64_t(got);
  return got;
}

}  // namespace dos
