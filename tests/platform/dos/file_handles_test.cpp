/*
 * Checks DOS file handles: opening by DOS name, reading, seeking, closing, the limit on open
 * files, ownership by dos::File, and files around 4 GiB. The dos calls return 0 or an error code
 * and hand their results back through pointers. A new file takes the lowest free handle, so the
 * expected numbers hold only when a test starts with no files open. Reads and seeks share one
 * position per handle, and many expectations build on where the previous call left it.
 */
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

using dos_testing::DosTest;

// The tiny buffer forces several reads: "logo" comes as three bytes, then one, then none, which
// ends the loop. An error ends it too and returns what was read so far, so a failed read looks
// like the end of the file.
std::string ReadAll(uint16_t handle) {
  std::string content;
  char buffer[3];
  uint16_t got = 0;
  while (dos::Read(handle, buffer, sizeof buffer, &got) == 0 && got > 0) content.append(buffer, got);
  return content;
}

TEST_F(DosTest, OpensByAnyCaseAndReadsSeeksAndCloses) {
  uint16_t first = 0, second = 0;
  ASSERT_EQ(dos::Open("logo.ANS", &first), 0);
  ASSERT_EQ(dos::Open("Longfi~1.Ans", &second), 0);
  // DOS keeps handles 0 to 4 for its standard devices, so the first file gets 5.
  EXPECT_EQ(first, 5);
  EXPECT_EQ(second, 6);
  EXPECT_EQ(ReadAll(first), "logo");
  EXPECT_EQ(ReadAll(second), "long file name.ans");

  uint32_t position = 0;
  // The third argument is the origin: 0 the start, 1 the current position, 2 the end. Moving by 0
  // from the current position just reports it.
  EXPECT_EQ(dos::Seek(first, 0, 1, &position), 0);
  EXPECT_EQ(position, 4u) << "the reads moved it";
  EXPECT_EQ(dos::Seek(first, 1, 0, &position), 0);
  EXPECT_EQ(position, 1u);
  EXPECT_EQ(dos::Seek(first, 1, 1, &position), 0);
  EXPECT_EQ(position, 2u);
  EXPECT_EQ(ReadAll(first), "go");
  // The file has four bytes, so three back from the end is position 1.
  EXPECT_EQ(dos::Seek(first, -3, 2, &position), 0);
  EXPECT_EQ(position, 1u);
  // A target before the start and an origin above 2 are both refused with the same error.
  EXPECT_EQ(dos::Seek(first, -2, 0, &position), dos::kInvalidFunction);
  EXPECT_EQ(dos::Seek(first, 0, 3, &position), dos::kInvalidFunction);

  EXPECT_EQ(dos::Close(first), 0);
  EXPECT_EQ(dos::Close(first), dos::kInvalidHandle);
  uint16_t got = 0;
  char byte;
  EXPECT_EQ(dos::Read(first, &byte, 1, &got), dos::kInvalidHandle);
  EXPECT_EQ(dos::Close(4), dos::kInvalidHandle);
  ASSERT_EQ(dos::Open(std::string("\\").append(dos::CurrentDirectory()).append("\\PIC.GIF"), &first), 0);
  EXPECT_EQ(first, 5);  // the lowest free handle again
  EXPECT_EQ(dos::Seek(first, 0, 1, &position), 0);
  EXPECT_EQ(position, 0u) << "a new file starts at its start";
}

TEST_F(DosTest, OnlyRegularFilesOpenAndAFifoNeverBlocks) {
  struct Case {
    const char* path;
    uint16_t error;
  };
  // A missing folder on the way gives kPathNotFound, a missing last name kFileNotFound, and a
  // folder that exists kAccessDenied. A FIFO opened in blocking mode would wait for a writer, so a
  // mistake there hangs the test instead of failing it.
  for (const Case& c : {Case{"PIPE.ANS", dos::kFileNotFound}, Case{"SOCK.ANS", dos::kFileNotFound},
                        Case{"GONE.ANS", dos::kFileNotFound}, Case{"NOPE.ANS", dos::kFileNotFound},
                        Case{"NOPE\\X.ANS", dos::kPathNotFound}, Case{"ART", dos::kAccessDenied},
                        Case{"..", dos::kAccessDenied}, Case{"*.ANS", dos::kFileNotFound},
                        Case{"", dos::kFileNotFound}}) {
    uint16_t handle = 0;
    EXPECT_EQ(dos::Open(c.path, &handle), c.error) << c.path;
  }
  uint16_t handle = 0;
  ASSERT_EQ(dos::Open("LINK.ANS", &handle), 0);
  EXPECT_EQ(ReadAll(handle), "logo");
}

TEST_F(DosTest, OpenFilesAreLimited) {
  // Opening one file repeatedly takes a new handle each time. The bound of 100 in the loop ends
  // the test even if no limit is kept.
  std::vector<uint16_t> handles;
  uint16_t handle = 0;
  while (handles.size() < 100 && dos::Open("README", &handle) == 0) handles.push_back(handle);
  EXPECT_EQ(handles.size(), 20u);
  EXPECT_EQ(dos::Open("README", &handle), dos::kTooManyOpenFiles);
  // Frees a handle in the middle, number 8, which must be the next one given out.
  ASSERT_EQ(dos::Close(handles[3]), 0);
  ASSERT_EQ(dos::Open("README", &handle), 0);
  EXPECT_EQ(handle, handles[3]);
}

// A handle's owner closes it however it goes, and a move hands the handle on: the table is never
// left full of handles nobody holds.
TEST_F(DosTest, AFileOwnsItsHandleUntilItGoes) {
  {
    std::vector<dos::File> files(20);
    for (dos::File& file : files) ASSERT_EQ(file.Open("README"), 0);
    // The move takes over the handle without freeing it, so all twenty are still in use and extra
    // cannot open.
    dos::File moved = std::move(files[3]);
    EXPECT_FALSE(files[3].IsOpen());
    dos::File extra;
    EXPECT_EQ(extra.Open("README"), dos::kTooManyOpenFiles);
    EXPECT_FALSE(extra.IsOpen());
    // Closes the other nineteen; the moved file must still read, since files[3] no longer owns its
    // handle.
    files.clear();
    char byte = 0;
    uint16_t got = 0;
    EXPECT_EQ(moved.Read(&byte, 1, &got), 0);
    EXPECT_EQ(got, 1);
    EXPECT_EQ(extra.Read(&byte, 1, &got), dos::kInvalidHandle);
  }
  // All owners have gone, so twenty opens succeed again only if each gave its handle back.
  std::vector<uint16_t> handles;
  uint16_t handle = 0;
  while (handles.size() < 100 && dos::Open("README", &handle) == 0) handles.push_back(handle);
  EXPECT_EQ(handles.size(), 20u);
}

TEST_F(DosTest, NothingOnTheHostChanges) {
  // Keyed by path, so an added or removed entry shows as well as a changed one. lstat looks at a
  // link itself, not its target. The access time is left out because reading may change it.
  auto snapshot = [&] {
    std::map<std::string, std::pair<std::string, int64_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
      struct stat info;
      lstat(entry.path().c_str(), &info);
      files[entry.path().string()] = {std::to_string(info.st_mode) + ":" + std::to_string(info.st_size),
                                      int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
    }
    return files;
  };
  auto before = snapshot();
  Scan("*.*", 0x37);
  Scan("ART\\*.*", 0x37);
  uint16_t handle = 0;
  for (const char* name : {"LOGO.ANS", "LINK.ANS", "ART\\INNER.ANS", "HIDDEN~1.ANS"}) {
    ASSERT_EQ(dos::Open(name, &handle), 0);
    ReadAll(handle);
    dos::Close(handle);
  }
  dos::ChangeDirectory("ART");
  EXPECT_EQ(snapshot(), before);
}


// Widened before the shift, which would overflow in 32 bits. The largest DOS size is one less,
// 0xFFFFFFFF.
constexpr uint64_t kFourGiB = uint64_t(1) << 32;

// DOS holds sizes and positions in 32 bits. A larger file is listed at the largest size DOS can
// tell and refused as too large; one of that largest size opens, and neither a seek nor a read
// (of a file that grew while open) goes past its end.
TEST_F(DosTest, FilesPastWhatDosCanAddressAreTooLargeAndNoPositionWraps) {
  // Cut to 32 bits, EXACT.BIN would seem empty and OVER.MOD 19536 bytes long.
  dir_.WriteSparse("EXACT.BIN", "", kFourGiB);
  dir_.WriteSparse("OVER.MOD", "M.K.", kFourGiB + 19536);
  dir_.WriteSparse("LARGEST.BIN", "head", kFourGiB - 1);
  dos::FindData found{};
  dos::SetDta(&found);
  ASSERT_EQ(dos::FindFirst("OVER.MOD", 0), 0);
  EXPECT_EQ(uint32_t{found.size}, 0xFFFFFFFFu);  // a copy: the field is packed
  uint16_t handle = 0;
  EXPECT_EQ(dos::Open("EXACT.BIN", &handle), dos::kAccessDenied);
  EXPECT_EQ(dos::Open("OVER.MOD", &handle), dos::kAccessDenied);

  ASSERT_EQ(dos::Open("LARGEST.BIN", &handle), 0);
  uint32_t position = 0;
  EXPECT_EQ(dos::Seek(handle, 0, 2, &position), 0);
  EXPECT_EQ(position, 0xFFFFFFFFu);
  // One past 0xFFFFFFFF would wrap to 0, so the seek is refused.
  EXPECT_EQ(dos::Seek(handle, 1, 1, &position), dos::kInvalidFunction);
  EXPECT_EQ(dos::Seek(handle, -2, 2, &position), 0);
  EXPECT_EQ(position, 0xFFFFFFFDu);
  EXPECT_EQ(ReadAll(handle), std::string(2, '\0'));

  dir_.WriteSparse("LARGEST.BIN", "head", kFourGiB + 100);  // grown while open
  EXPECT_EQ(dos::Seek(handle, 0, 2, &position), dos::kInvalidFunction);
  // Ends at 0xFFFFFFFE only if the refused seek left the position at 0xFFFFFFFF, where the last
  // read stopped.
  EXPECT_EQ(dos::Seek(handle, -1, 1, &position), 0);
  EXPECT_EQ(position, 0xFFFFFFFEu);
  EXPECT_EQ(ReadAll(handle), std::string(1, '\0')) << "a read stops at the largest position";
  EXPECT_EQ(dos::Seek(handle, 0, 0, &position), 0);
  EXPECT_EQ(position, 0u);
  char head[4];
  uint16_t got = 0;
  EXPECT_EQ(dos::Read(handle, head, sizeof head, &got), 0);
  EXPECT_EQ(std::string(head, got), "head");
  dos::Close(handle);
}

}  // namespace
