/*
 * Builds a ZIP pack with libzip in a scratch directory, reads it back as bytes, and offers two
 * edits that damage such bytes without changing their length. Because the length stays the same,
 * the offsets and sizes recorded in the archive still point where they did. Failures abort, so a
 * test never runs on half a pack.
 */
#include "tests/support/pack_builder.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/support/machine_fixture.h"

namespace testing_support {

std::string PackBytes(const std::vector<PackMemberSpec>& members) {
  TempDir scratch;
  std::string path = scratch.path() + "/pack.zip";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) std::abort();
  for (const PackMemberSpec& member : members) {
    zip_int64_t index;
    if (!member.name.empty() && member.name.back() == '/') {
      index = zip_dir_add(archive, member.name.c_str(), ZIP_FL_ENC_RAW);
    } else {
      // The source only borrows the content (the last argument, 0, means it is not freed), and
      // libzip reads it at zip_close, so members must stay unchanged until then.
      zip_source_t* source = zip_source_buffer(archive, member.content.data(), member.content.size(), 0);
      index = zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_RAW);
      if (index >= 0) zip_set_file_compression(archive, zip_uint64_t(index), member.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
      if (index >= 0 && member.encrypted) zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, "brisen");
    }
    if (index < 0) std::abort();
    // A fixed time keeps the packs from depending on when the test runs.
    zip_file_set_mtime(archive, zip_uint64_t(index), 820497600, 0);  // 1 January 1996, noon UTC
  }
  if (zip_close(archive) != 0) std::abort();
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Patched(std::string bytes, const std::string& from, const std::string& to) {
  if (from.size() != to.size()) std::abort();
  // The search goes on behind the replacement, so a `to` that contains `from` is not replaced
  // again.
  for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
    bytes.replace(at, from.size(), to);
  return bytes;
}

std::string WithMethod(std::string bytes, uint16_t from, uint16_t to) {
  // Local headers hold the method 8 bytes after their signature, central ones 10.
  auto set = [&](const char* signature, size_t offset) {
    for (size_t at = bytes.find(signature, 0, 4); at != std::string::npos; at = bytes.find(signature, at + 4, 4)) {
      auto byte = [&](size_t i) { return uint8_t(bytes[at + offset + i]); };
      // Headers with another method are passed over; the loop still steps on past their signature.
      if ((byte(0) | byte(1) << 8) != from) continue;
      bytes[at + offset] = char(to & 0xFF);
      bytes[at + offset + 1] = char(to >> 8);
    }
  };
  set("PK\3\4", 8);
  set("PK\1\2", 10);
  return bytes;
}

}  // namespace testing_support
