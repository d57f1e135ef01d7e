#include "platform/dos/pack_archive.h"

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace dos {
namespace {

// Members whose bytes libzip can deliver: neither encrypted nor packed by a method it lacks.
bool Readable(const zip_stat_t& stat) {
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) return false;
  if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0)) return false;
  return (stat.valid & ZIP_STAT_NAME) && (stat.valid & ZIP_STAT_SIZE);
}

// A pack file read by positioned reads alone: its descriptor's offset is never used, so processes
// forked with the pack open (brisen-render's workers) read it side by side.
struct PackFile {
  HostFd file;
  uint64_t size = 0;
  uint64_t offset = 0;
  zip_error_t error{};
};

zip_int64_t ServePackFile(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  PackFile& pack = *static_cast<PackFile*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      pack.offset = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      length = std::min<zip_uint64_t>(length, pack.size - std::min(pack.offset, pack.size));
      ssize_t got;
      do got = pread(pack.file.fd(), data, length, off_t(pack.offset));
      while (got < 0 && errno == EINTR);
      if (got < 0) {
        zip_error_set(&pack.error, ZIP_ER_READ, errno);
        return -1;
      }
      pack.offset += uint64_t(got);
      return got;
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      zip_stat_t* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &pack.error);
      if (!stat) return -1;
      zip_stat_init(stat);
      stat->size = pack.size;
      stat->valid |= ZIP_STAT_SIZE;
      return sizeof *stat;
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&pack.error, data, length);
    case ZIP_SOURCE_FREE:
      zip_error_fini(&pack.error);
      delete &pack;
      return 0;
    case ZIP_SOURCE_SEEK: {
      zip_int64_t to = zip_source_seek_compute_offset(pack.offset, pack.size, data, length, &pack.error);
      if (to < 0) return -1;
      pack.offset = uint64_t(to);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return zip_int64_t(pack.offset);
    case ZIP_SOURCE_SUPPORTS:
      return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    default:
      zip_error_set(&pack.error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

zip_source_t* PackFileSource(HostFd file) {
  struct stat info;
  if (fstat(file.fd(), &info) != 0) return nullptr;
  auto* pack = new PackFile{std::move(file), uint64_t(info.st_size)};
  zip_error_init(&pack->error);
  zip_source_t* source = zip_source_function_create(ServePackFile, pack, nullptr);
  if (!source) {
    zip_error_fini(&pack->error);
    delete pack;
  }
  return source;
}

zip* OpenSource(zip_source_t* source) {
  if (!source) return nullptr;
  zip_error_t error;
  zip_error_init(&error);
  zip* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!archive) zip_source_free(source);
  zip_error_fini(&error);
  return archive;
}

}  // namespace

Pack::~Pack() {
  if (archive_) zip_discard(archive_);  // never zip_close: that would write
}

void Pack::Index(const DirEntry& self) {
  std::vector<PackMember> members;
  zip_int64_t count = archive_ ? zip_get_num_entries(archive_, 0) : 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive_, zip_uint64_t(i), 0, &stat) != 0 || !Readable(stat)) continue;
    time_t modified = (stat.valid & ZIP_STAT_MTIME) ? stat.mtime : 0;
    members.push_back({i, stat.name, stat.size, modified});
  }
  folders_ = BuildPackFolders(members, self);
}

std::shared_ptr<const Pack> Pack::FromFile(HostFd file, const DirEntry& self) {
  std::shared_ptr<Pack> pack(new Pack);
  pack->archive_ = OpenSource(PackFileSource(std::move(file)));
  pack->Index(self);
  return pack;
}

std::shared_ptr<const Pack> Pack::FromBytes(std::vector<uint8_t> bytes, const DirEntry& self) {
  std::shared_ptr<Pack> pack(new Pack);
  pack->bytes_ = std::move(bytes);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(pack->bytes_.data(), pack->bytes_.size(), 0, &error);
  zip_error_fini(&error);
  pack->archive_ = OpenSource(source);
  pack->Index(self);
  return pack;
}

const PackFolder* Pack::Folder(const std::string& innerPath) const {
  auto found = folders_.find(innerPath);
  return found == folders_.end() ? nullptr : &found->second;
}

std::optional<std::vector<uint8_t>> Pack::ReadWhole(const DirEntry& member) const {
  zip_stat_t stat;
  if (!archive_ || zip_stat_index(archive_, zip_uint64_t(member.member), 0, &stat) != 0) return std::nullopt;
  if (stat.size > kMemberByteLimit) return std::nullopt;
  zip_file_t* file = zip_fopen_index(archive_, zip_uint64_t(member.member), 0);
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes(stat.size);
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
  reader->size_ = std::min<uint64_t>(stat.size, kMemberByteLimit);
  if (!reader->Restart()) return nullptr;
  return reader;
}

MemberReader::~MemberReader() {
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
  if ((position < streamed_ || !file_) && !Restart()) return false;
  uint8_t scratch[8192];
  while (streamed_ < position) {
    zip_int64_t got = zip_fread(file_, scratch, std::min<uint64_t>(sizeof scratch, position - streamed_));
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
  streamed_ += uint64_t(got);
  position_ += uint64_t(got);
  return got;
}

}  // namespace dos
