/*
 * Checks directory searches: which entries a mask and attribute byte select, in what order, and
 * what the find record holds for them. Most tests go through the fixture's Scan, which runs a
 * search to its end. Those that look at the record, interleave searches or check error codes set
 * their own transfer area with SetDta before FindFirst, because results are written there and
 * FindNext goes on from it. Some change modes, times or folders on the host first, so that the
 * expected values are known.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

using dos_testing::DosTest;
using NameList = std::vector<std::string>;

struct ScanCase {
  const char* mask;
  uint16_t attributes;
  NameList expected;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.mask << " with " << std::hex << c.attributes << "h"; }

// DosTest is already a test fixture, so only the parameter interface is added to it.
class FindScanTest : public DosTest, public ::testing::WithParamInterface<ScanCase> {};

// In the cases below, bit 10h brings in directories together with "." and "..", and plain files
// come along whatever the other bits are, except that 08h alone finds nothing. The expected lists
// also fix the order: the dot entries first, then the DOS names sorted.
TEST_P(FindScanTest, ListsWhatDosWouldInDirectoryOrder) {
  EXPECT_EQ(Names(Scan(GetParam().mask, GetParam().attributes)), GetParam().expected);
}

// The FIFO, the socket and the dangling link never appear; hidden entries only with 02h.
INSTANTIATE_TEST_SUITE_P(Masks, FindScanTest, ::testing::Values(
    ScanCase{"*.*", 0x18, {".", "..", "ARCHIV~1.ANS", "ART", "ART.ANS", "ARTLINK", "LINK.ANS", "LOGO.ANS",
                           "LONGFI~1.ANS", "MIXED.GIF", "NOTES.TXT", "PIC.GIF", "README", "X.AVS"}},
    ScanCase{"*.*", 0x27, {"ARCHIV~1.ANS", "ART.ANS", "HIDDEN~1.ANS", "LINK.ANS", "LOGO.ANS", "LONGFI~1.ANS",
                           "MIXED.GIF", "NOTES.TXT", "PIC.GIF", "README", "X.AVS"}},
    ScanCase{"*.*", 0x16, {".", "..", "ARCHIV~1.ANS", "ART", "ART.ANS", "ARTLINK", "CACHE~1", "HIDDEN~1.ANS",
                           "LINK.ANS", "LOGO.ANS", "LONGFI~1.ANS", "MIXED.GIF", "NOTES.TXT", "PIC.GIF",
                           "README", "X.AVS"}},
    ScanCase{"*.ANS", 0x27, {"ARCHIV~1.ANS", "ART.ANS", "HIDDEN~1.ANS", "LINK.ANS", "LOGO.ANS", "LONGFI~1.ANS"}},
    ScanCase{"*.A?S", 0x27, {"ARCHIV~1.ANS", "ART.ANS", "HIDDEN~1.ANS", "LINK.ANS", "LOGO.ANS", "LONGFI~1.ANS",
                             "X.AVS"}},
    ScanCase{"*.", 0x27, {"README"}},
    ScanCase{"*.", 0x18, {".", "..", "ART", "ARTLINK", "README"}},
    ScanCase{"*.gif", 0x27, {"MIXED.GIF", "PIC.GIF"}},
    ScanCase{"art\\*.*", 0x18, {".", "..", "INNER.ANS"}},
    ScanCase{"ARTLINK\\*.ANS", 0x27, {"INNER.ANS"}},
    ScanCase{"LOGO.ANS", 0x27, {"LOGO.ANS"}},
    ScanCase{"*.*", 0x08, {}}));

TEST_F(DosTest, AttributesMarkDirectoriesHiddenAndReadOnlyEntries) {
  // Without write permission the file gains the read-only bit: 20h for a plain file plus 01h makes
  // 21h. In the same way a hidden file is 22h and a hidden directory 10h plus 02h, or 12h.
  ASSERT_EQ(chmod(HostFile("notes.txt").c_str(), 0444), 0);
  std::vector<dos_testing::Found> found = Scan("*.*", 0x37);
  std::vector<std::pair<std::string, int>> attributes;
  for (const auto& entry : found) attributes.emplace_back(entry.name, entry.attribute);
  EXPECT_EQ(attributes, (std::vector<std::pair<std::string, int>>{
      {".", 0x10}, {"..", 0x10}, {"ARCHIV~1.ANS", 0x20}, {"ART", 0x10}, {"ART.ANS", 0x20}, {"ARTLINK", 0x10},
      {"CACHE~1", 0x12}, {"HIDDEN~1.ANS", 0x22}, {"LINK.ANS", 0x20}, {"LOGO.ANS", 0x20}, {"LONGFI~1.ANS", 0x20},
      {"MIXED.GIF", 0x20}, {"NOTES.TXT", 0x21}, {"PIC.GIF", 0x20}, {"README", 0x20}, {"X.AVS", 0x20}}));
}

TEST_F(DosTest, RootHasNoDotEntries) {
  // The root has no parent, so its listing must begin with real entries. The host root's content
  // is unknown, so only the absence of the dots is checked.
  ASSERT_EQ(dos::ChangeDirectory("C:\\"), 0);
  NameList names = Names(Scan("*.*", 0x18));
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    EXPECT_NE(name, ".");
    EXPECT_NE(name, "..");
  }
}

TEST_F(DosTest, NamesAreTheSameOnEveryScanAndAfterAReset) {
  NameList first = Names(Scan("*.*", 0x37));
  EXPECT_EQ(Names(Scan("*.*", 0x37)), first);
  pc::Config config = testing_support::VirtualConfig();
  config.hostStartDir = dir_.path();
  // The reset starts the machine again on the same folder, and the short names must come out as
  // before, or a name kept by a program would lead to another file.
  Reset(config);
  EXPECT_EQ(Names(Scan("*.*", 0x37)), first);
}

TEST_F(DosTest, FindDataCarriesSizeAndDosTimeStamp) {
  std::tm local{};
  // Years count from 1900 and months from 0, so this is 5 July 1994, 13:45:31 local time.
  local.tm_year = 94;
  local.tm_mon = 6;
  local.tm_mday = 5;
  local.tm_hour = 13;
  local.tm_min = 45;
  local.tm_sec = 31;
  // A negative value lets mktime work out whether daylight saving time applies.
  local.tm_isdst = -1;
  timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, HostFile("LOGO.ANS").c_str(), times, 0), 0);

  dos::FindData data;
  // Filling the record with spaces first makes sure that a zero found later was written by the
  // search.
  std::memset(&data, 0x20, sizeof data);
  dos::SetDta(&data);
  ASSERT_EQ(dos::FindFirst("logo.ans", 0x27), 0);
  // Copies, since the packed fields cannot be bound to references.
  uint32_t size = data.size;
  uint16_t time = data.time, date = data.date;
  EXPECT_EQ(size, 4u);
  // DOS keeps seconds in steps of two, so 31 is stored as 15.
  EXPECT_EQ(time, (13 << 11) | (45 << 5) | 15);
  // The year counts from 1980, so 1994 is 14, while the month counts from 1, so July is 7.
  EXPECT_EQ(date, (14 << 9) | (7 << 5) | 5);
  EXPECT_STREQ(data.name, "LOGO.ANS");
  // The longest 8.3 name takes 12 characters, so index 12 is the last place a terminator can be
  // needed.
  EXPECT_EQ(data.name[12], 0);
}

TEST_F(DosTest, EachFindDataAreaKeepsItsOwnSearch) {
  dos::FindData files, directories;
  dos::SetDta(&files);
  ASSERT_EQ(dos::FindFirst("*.GIF", 0x27), 0);
  dos::SetDta(&directories);
  ASSERT_EQ(dos::FindFirst("*.", 0x10), 0);
  EXPECT_STREQ(directories.name, ".");

  // Switching back must resume the *.GIF search where it stopped, although another search has
  // begun since.
  dos::SetDta(&files);
  EXPECT_STREQ(files.name, "MIXED.GIF");
  ASSERT_EQ(dos::FindNext(), 0);
  EXPECT_STREQ(files.name, "PIC.GIF");
  EXPECT_EQ(dos::FindNext(), dos::kNoMoreFiles);

  dos::SetDta(&directories);
  ASSERT_EQ(dos::FindNext(), 0);
  EXPECT_STREQ(directories.name, "..");
}

TEST_F(DosTest, SearchErrorsAreDosCodes) {
  dos::FindData data;
  dos::SetDta(&data);
  EXPECT_EQ(dos::FindFirst("NOPE\\*.*", 0x18), dos::kPathNotFound);
  EXPECT_EQ(dos::FindFirst("README\\*.*", 0x18), dos::kPathNotFound);
  EXPECT_EQ(dos::FindFirst("D:\\*.*", 0x18), dos::kPathNotFound);
  // When nothing matches, a mask with wildcards gives no more files, but a plain name gives file
  // not found.
  EXPECT_EQ(dos::FindFirst("*.XYZ", 0x27), dos::kNoMoreFiles);
  EXPECT_EQ(dos::FindFirst("NOFILE.TXT", 0x27), dos::kFileNotFound);
  EXPECT_EQ(dos::FindFirst("PIPE.ANS", 0x27), dos::kFileNotFound);
  ASSERT_EQ(dos::FindFirst("README", 0x27), 0);
  EXPECT_EQ(dos::FindNext(), dos::kNoMoreFiles);
  // Asking again after the end must repeat the answer and not start the search over.
  EXPECT_EQ(dos::FindNext(), dos::kNoMoreFiles);
}

TEST_F(DosTest, AVanishedCurrentDirectoryStillOffersTheWayUp) {
  dir_.MakeDir("doomed/sub");
  ASSERT_EQ(dos::ChangeDirectory("DOOMED\\SUB"), 0);
  // Removed on the host behind DOS's back while it is the current directory. Only ".." is then
  // listed, and going up reaches DOOMED, which is now empty and shows just its two dot entries.
  ASSERT_EQ(rmdir(HostFile("doomed/sub").c_str()), 0);
  EXPECT_EQ(Names(Scan("*.*", 0x18)), (NameList{".."}));
  EXPECT_EQ(dos::ChangeDirectory(".."), 0);
  EXPECT_EQ(Names(Scan("*.*", 0x18)), (NameList{".", ".."}));
}

}  // namespace
