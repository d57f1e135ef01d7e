#pragma once
// A ZIP pack opened read-only through libzip, from a host file or from memory (a pack inside a
// pack), and its members read by streaming: nothing is extracted, nothing is ever written.
// Members that cannot be read (encrypted, or by a method libzip lacks) are left out.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dos/detail/pack_folders.h"
#include "platform/dos/host_open.h"

struct zip;
struct zip_file;

namespace dos {

class PackFile;

class Pack {
 public:
  ~Pack();
  Pack(const Pack&) = delete;
  Pack& operator=(const Pack&) = delete;

  const PackFolder& Top() const { return folders_.front(); }
  // The folder that an entry of one of its folders names; null for a file or a pack.
  const PackFolder* Subfolder(const DirEntry& folder) const;
  // A member's whole content, when it is no longer than kMemberByteLimit and reads without fault.
  std::optional<std::vector<uint8_t>> ReadWhole(const DirEntry& member) const;

  // A pack from an open host file, or from bytes; one that cannot be opened is an empty folder.
  static std::shared_ptr<const Pack> FromFile(HostFd file, const DirEntry& self);
  static std::shared_ptr<const Pack> FromBytes(std::vector<uint8_t> bytes, const DirEntry& self);

 private:
  friend class MemberReader;
  Pack() = default;
  static std::shared_ptr<const Pack> Open(std::unique_ptr<PackFile> file, const DirEntry& self);
  void Index(const DirEntry& self);

  std::unique_ptr<PackFile> file_;
  zip* archive_ = nullptr;  // reads through file_
  PackFolders folders_;
};

// One member open for reading, at a position that may be set anywhere (setting it back reads the
// member again from its start).
class MemberReader {
 public:
  static std::unique_ptr<MemberReader> Open(std::shared_ptr<const Pack> pack, const DirEntry& member);
  ~MemberReader();
  MemberReader(const MemberReader&) = delete;
  MemberReader& operator=(const MemberReader&) = delete;

  // Up to count bytes from the position on; -1 when the member's data is damaged.
  int64_t Read(void* buffer, uint64_t count);
  void SetPosition(uint64_t position) { position_ = position; }
  uint64_t Position() const { return position_; }
  uint64_t Size() const { return size_; }

 private:
  MemberReader() = default;
  bool Restart();
  bool SkipTo(uint64_t position);

  std::shared_ptr<const Pack> pack_;
  int64_t index_ = -1;
  zip_file* file_ = nullptr;
  uint64_t size_ = 0;      // what it yields: its stored size, at most kMemberByteLimit
  uint64_t streamed_ = 0;  // bytes taken from the stream so far
  uint64_t position_ = 0;
};

}  // namespace dos
