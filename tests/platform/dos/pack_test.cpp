// ZIP packs as folders of the DOS drive: listing, names, entering and leaving, reading members,
// packs inside packs, and every kind of bad pack.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/runtime/text_file.h"
#include "tests/support/host_path.h"
#include "tests/support/line_reading.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/pack_builder.h"

namespace {

using testing_support::PackBytes;
using testing_support::PackMemberSpec;
using NameList = std::vector<std::string>;
using Attributes = std::vector<std::pair<std::string, int>>;

// Read-only 01h, hidden 02h, system 04h, directory 10h and archive 20h; the volume label bit 08h
// is left out. The tests write 27h for the same search without directories.
constexpr uint16_t kEverything = 0x37;

// Reads through the host's file system, past the DOS layer, so a test can compare the bytes on
// disk. A file that does not open gives "".
std::string ReadHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test starts with the drive in a host folder holding pack.zip and logo.ans. The helpers go
// through the DOS calls with paths relative to the current directory, so their results depend on
// the ChangeDirectory calls before them.
class PackTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    std::string inner = PackBytes({{"nested.ans", "nested"}, {"sub/deeper.ans", "deeper", true}});
    // The 1Ah literal is split because the "af" of "after" would otherwise be read as more hex
    // digits. No member names the folder ART itself, while MUSIC has an entry of its own and
    // nothing in it.
    WritePack("pack.zip", {{"FILE_ID.DIZ", "Brisen pack, January 1996"},
                           {"Logo.ANS", "logo\x1A" "after the end"},
                           {"Long Member Name.ans", "long", true},
                           {"mixed.Case.ans", "mixed"},
                           {"art/deep/inner.ans", "deep inside"},
                           {"music/", ""},
                           {"inner.zip", inner, true}});
    // It shares its name with a member of the pack but not its content, so reading LOGO.ANS tells
    // whether the current directory is the host folder or the pack.
    dir_.Write("logo.ans", "host logo");
    ResetDrive();
  }

  void ResetDrive() {
    pc::Config config = testing_support::VirtualConfig();
    config.hostStartDir = dir_.path();
    Reset(config);
  }

  void WritePack(const std::string& name, const std::vector<PackMemberSpec>& members) const {
    dir_.Write(name, PackBytes(members));
  }

  // FindFirst and FindNext fill the same record through the DTA until one returns an error. The
  // error is not passed on, so a path that is not there and a search without matches both give an
  // empty list. The record dies with the call: a test that searches by itself afterwards sets its
  // own DTA first.
  static Attributes Scan(const std::string& mask, uint16_t attributes = kEverything) {
    dos::FindData data;
    dos::SetDta(&data);
    Attributes found;
    for (uint16_t error = dos::FindFirst(mask.c_str(), attributes); error == 0; error = dos::FindNext())
      found.emplace_back(data.name, data.attribute);
    return found;
  }

  static NameList Names(const std::string& mask, uint16_t attributes = kEverything) {
    NameList names;
    for (const auto& [name, attribute] : Scan(mask, attributes)) names.push_back(name);
    return names;
  }

  // The whole member as binary reads in small pieces give it; "" when it does not open.
  static std::string ReadMember(const std::string& path) {
    uint16_t handle = 0;
    // A refused open and an empty member look the same to the caller; a test that must tell them
    // apart calls Open itself.
    if (dos::Open(path, &handle) != 0) return "";
    std::string content;
    // Seven bytes make even short members take several reads: the eleven of "deep inside" come as
    // 7 and 4, then 0 ends the loop. A read error ends it too, and what came before it is
    // returned.
    char buffer[7];
    uint16_t got = 0;
    while (dos::Read(handle, buffer, sizeof buffer, &got) == 0 && got > 0) content.append(buffer, got);
    dos::Close(handle);
    return content;
  }

  testing_support::TempDir dir_;
};

TEST_F(PackTest, APackIsListedWithTheDirectoriesAndNotWithTheFiles) {
  // LOGO.ANS is found without its archive bit being asked for: in a DOS search the directory bit
  // adds directories to the ordinary files and shuts none out.
  EXPECT_EQ(Scan("*.*", 0x18), (Attributes{{".", 0x10}, {"..", 0x10}, {"LOGO.ANS", 0x20}, {"PACK.ZIP", 0x10}}));
  // Without bit 10h the pack goes, along with the two dot entries.
  EXPECT_EQ(Names("*.*", 0x27), (NameList{"LOGO.ANS"}));
  EXPECT_EQ(Names("*.ZIP", 0x10), (NameList{"PACK.ZIP"}));
  uint16_t handle = 0;
  EXPECT_EQ(dos::Open("PACK.ZIP", &handle), dos::kAccessDenied) << "a pack opens as a folder only";
}

TEST_F(PackTest, MembersAreListedWithDosNamesFoldersFirstInNameOrder) {
  // After the dot entries folders, packs and files share one order by name, so MUSIC comes last.
  // Files carry 21h, read-only and archive, where the host's file has 20h. Names that do not fit
  // 8.3 lose spaces and inner dots and keep six letters before ~1: "Long Member Name.ans" becomes
  // LONGME~1.ANS.
  EXPECT_EQ(Scan("PACK.ZIP\\*.*"), (Attributes{{".", 0x10},
                                               {"..", 0x10},
                                               {"ART", 0x10},
                                               {"FILE_ID.DIZ", 0x21},
                                               {"INNER.ZIP", 0x10},
                                               {"LOGO.ANS", 0x21},
                                               {"LONGME~1.ANS", 0x21},
                                               {"MIXEDC~1.ANS", 0x21},
                                               {"MUSIC", 0x10}}));
  EXPECT_EQ(Names("pack.zip\\*.ans", 0x27), (NameList{"LOGO.ANS", "LONGME~1.ANS", "MIXEDC~1.ANS"}));
  EXPECT_EQ(Names("PACK.ZIP\\ART\\DEEP\\*.*"), (NameList{".", "..", "INNER.ANS"}));
  EXPECT_EQ(Names("PACK.ZIP\\MUSIC\\*.*"), (NameList{".", ".."}));

  dos::FindData data;
  dos::SetDta(&data);
  ASSERT_EQ(dos::FindFirst("PACK.ZIP\\LOGO.ANS", 0x27), 0);
  // Four letters, the 1Ah byte and the 13 bytes after it.
  EXPECT_EQ(uint32_t{data.size}, 18u);
  // The top seven bits of a DOS date count years from 1980, here 16.
  EXPECT_EQ(uint16_t{data.date} >> 9, 1996 - 1980) << "the member's own date";
}

TEST_F(PackTest, EnteringAndLeavingAPackAndTheFoldersAndPacksInsideIt) {
  std::string start = dos::CurrentDirectory();
  ASSERT_EQ(dos::ChangeDirectory("pack.zip"), 0);
  EXPECT_EQ(dos::CurrentDirectory(), start + "\\PACK.ZIP");
  // Seven entries and the two dots. The mask lacks the read-only bit, yet the read-only members
  // are found.
  EXPECT_EQ(Names("*.*", 0x10).size(), 9u);
  ASSERT_EQ(dos::ChangeDirectory("ART\\DEEP"), 0);
  EXPECT_EQ(ReadMember("INNER.ANS"), "deep inside");
  // One path climbs from ART\DEEP to the root of the pack and goes down into the pack inside it.
  ASSERT_EQ(dos::ChangeDirectory("..\\..\\INNER.ZIP\\SUB"), 0);
  EXPECT_EQ(dos::CurrentDirectory(), start + "\\PACK.ZIP\\INNER.ZIP\\SUB");
  EXPECT_EQ(Names("*.*"), (NameList{".", "..", "DEEPER.ANS"}));
  ASSERT_EQ(dos::ChangeDirectory(".."), 0);
  EXPECT_EQ(Names("*.*"), (NameList{".", "..", "NESTED.ANS", "SUB"}));
  // The first step leaves INNER.ZIP for PACK.ZIP, the second leaves PACK.ZIP for the host folder.
  ASSERT_EQ(dos::ChangeDirectory("..\\.."), 0);
  EXPECT_EQ(dos::CurrentDirectory(), start);
  EXPECT_EQ(ReadMember("LOGO.ANS"), "host logo");
  EXPECT_EQ(dos::ChangeDirectory("PACK.ZIP\\LOGO.ANS"), dos::kPathNotFound);
  EXPECT_EQ(dos::ChangeDirectory("PACK.ZIP\\NOWHERE"), dos::kPathNotFound);
  EXPECT_EQ(testing_support::HostPath("PACK.ZIP"), dir_.path() + "/pack.zip");
  EXPECT_EQ(testing_support::HostPath("PACK.ZIP\\LOGO.ANS"), "") << "a member has no host path";
}

TEST_F(PackTest, MembersReadAsHostFilesDoWithTheEndOfTextByteAndSeeks) {
  // A binary read goes on past the 1Ah byte and gives all 18 bytes; the text reader below stops at
  // it.
  EXPECT_EQ(ReadMember("PACK.ZIP\\LOGO.ANS"), std::string("logo\x1A" "after the end"));
  EXPECT_EQ(ReadMember("pack.zip\\longme~1.ans"), "long");
  EXPECT_EQ(ReadMember("PACK.ZIP\\INNER.ZIP\\SUB\\DEEPER.ANS"), "deeper");
  EXPECT_EQ(ReadMember("PACK.ZIP\\ART"), "");
  uint16_t handle = 0;
  // A missing last name is a file not found; a missing folder on the way is a path not found.
  EXPECT_EQ(dos::Open("PACK.ZIP\\NONE.ANS", &handle), dos::kFileNotFound);
  EXPECT_EQ(dos::Open("PACK.ZIP\\NO\\NONE.ANS", &handle), dos::kPathNotFound);

  runtime::InputFile text;
  ASSERT_TRUE(text.Open("PACK.ZIP\\LOGO.ANS"));
  EXPECT_EQ(testing_support::ReadLine(text), "logo");
  EXPECT_TRUE(text.Eof());

  // Two members open at once, read in turns, one of them sought back and forth.
  uint16_t logo = 0, diz = 0;
  ASSERT_EQ(dos::Open("PACK.ZIP\\LOGO.ANS", &logo), 0);
  ASSERT_EQ(dos::Open("PACK.ZIP\\FILE_ID.DIZ", &diz), 0);
  char buffer[8];
  uint16_t got = 0;
  uint32_t position = 0;
  ASSERT_EQ(dos::Read(logo, buffer, 4, &got), 0);
  EXPECT_EQ(std::string(buffer, got), "logo");
  ASSERT_EQ(dos::Read(diz, buffer, 6, &got), 0);
  EXPECT_EQ(std::string(buffer, got), "Brisen");
  // Seven back from the end of 18 bytes is 11, where "the end" begins. The read after it asks for
  // 8 and gets the 7 that are left.
  EXPECT_EQ(dos::Seek(logo, -7, 2, &position), 0);
  EXPECT_EQ(position, 11u);
  ASSERT_EQ(dos::Read(logo, buffer, 8, &got), 0);
  EXPECT_EQ(std::string(buffer, got), "the end");
  EXPECT_EQ(dos::Seek(logo, 1, 0, &position), 0);
  ASSERT_EQ(dos::Read(logo, buffer, 3, &got), 0);
  EXPECT_EQ(std::string(buffer, got), "ogo");
  // Seeking past the end succeeds, and the read there gives no bytes and no error; a position
  // before the start is refused.
  EXPECT_EQ(dos::Seek(logo, 100, 0, &position), 0);
  ASSERT_EQ(dos::Read(logo, buffer, 3, &got), 0);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(dos::Seek(logo, -1, 0, &position), dos::kInvalidFunction);
  // This handle goes on at byte 6, whatever was read and sought on the other.
  ASSERT_EQ(dos::Read(diz, buffer, 6, &got), 0);
  EXPECT_EQ(std::string(buffer, got), " pack,");
  dos::Close(logo);
  dos::Close(diz);
}

TEST_F(PackTest, NothingIsWrittenAndAChangedPackIsReadAgain) {
  auto before = std::filesystem::last_write_time(dir_.path() + "/pack.zip");
  std::string bytes = ReadHost(dir_.path() + "/pack.zip");
  ASSERT_EQ(dos::ChangeDirectory("PACK.ZIP\\INNER.ZIP"), 0);
  EXPECT_EQ(ReadMember("NESTED.ANS"), "nested");
  // An absolute path made from the current directory, climbing out of both packs at once.
  ASSERT_EQ(dos::ChangeDirectory("\\" + std::string(dos::CurrentDirectory()) + "\\..\\.."), 0);
  EXPECT_EQ(ReadHost(dir_.path() + "/pack.zip"), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(dir_.path() + "/pack.zip"), before);
  EXPECT_EQ(std::filesystem::directory_iterator(dir_.path()) != std::filesystem::directory_iterator(), true);
  // Just pack.zip and logo.ans; an extracted member or a scratch file left here would be a third.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2) << "nothing extracted";

  WritePack("pack.zip", {{"new.ans", "replaced pack"}});
  // Sets the new pack's time ten seconds past the old one, so the two differ however soon the
  // rewrite follows. The drive is not reset in between.
  std::filesystem::last_write_time(dir_.path() + "/pack.zip", before + std::chrono::seconds(10));
  EXPECT_EQ(Names("PACK.ZIP\\*.*"), (NameList{".", "..", "NEW.ANS"}));
  EXPECT_EQ(ReadMember("PACK.ZIP\\NEW.ANS"), "replaced pack");
}

struct BadPack {
  const char* what;
  std::string bytes;
  NameList listed;                    // under PACK.ZIP\BAD.ZIP, with 37h
  // A member expected as "" may fail at the open or at its first read. One that is listed but has
  // no row here, as TWO.ANS of the damaged pack, is not read.
  std::vector<std::pair<std::string, std::string>> contents;  // member, what it reads as
};

// GoogleTest finds this by the type's namespace and prints the case's name in place of its raw
// bytes.
void PrintTo(const BadPack& c, std::ostream* os) { *os << c.what; }

std::vector<BadPack> BadPacks() {
  std::string good = PackBytes({{"one.ans", "one"}, {"two.ans", std::string(4000, 'x')}});
  std::string damaged = good;
  // The first match is the name in the local header, ahead of the one in the central directory; 7
  // is its length.
  size_t data = damaged.find("two.ans") + 7;  // the deflated run of x follows the local name
  // Inverting changes each of the ten bytes for certain. The headers stay whole, so both names are
  // still listed.
  for (size_t i = data + 2; i < data + 12; ++i) damaged[i] = char(~damaged[i]);
  // In the last case, names that climb out with ".." are dropped, a leading slash or drive is cut
  // off, and a member below a plain file is left out. Renaming dupb.ans to dupa.ans keeps the
  // length, so the offsets in the pack still hold; the first of the two is the one read.
  return {
      {"not a zip at all", "PK\3\4 this is no archive", {".", ".."}, {}},
      {"truncated to half", good.substr(0, good.size() / 2), {".", ".."}, {}},
      {"an empty file", "", {".", ".."}, {}},
      {"an encrypted member", PackBytes({{"open.ans", "open"}, {"secret.ans", "secret", false, true}}),
       {".", "..", "OPEN.ANS"}, {{"OPEN.ANS", "open"}, {"SECRET.ANS", ""}}},
      {"a method libzip lacks", testing_support::WithMethod(PackBytes({{"imploded.ans", "old", true}, {"fine.ans", "fine"}}), 0, 6),
       {".", "..", "FINE.ANS"}, {{"FINE.ANS", "fine"}, {"IMPLODED.ANS", ""}}},
      {"damaged deflated data", damaged, {".", "..", "ONE.ANS", "TWO.ANS"}, {{"ONE.ANS", "one"}}},
      {"names that climb, are absolute, hold control bytes or are taken",
       testing_support::Patched(PackBytes({{"../up.ans", "up"},
                                           {"a/../../up2.ans", "up"},
                                           {"/abs.ans", "absolute"},
                                           {"C:\\dos\\d.ans", "drive"},
                                           {"ctl\x01.ans", "control"},
                                           {"dupa.ans", "first"},
                                           {"dupb.ans", "second"},
                                           {"file", "a file"},
                                           {"file/x.ans", "through a file"},
                                           {"./dot/./y.ans", "dotted"}}),
                                "dupb.ans", "dupa.ans"),
       {".", "..", "ABS.ANS", "CTL_~1.ANS", "DOS", "DOT", "DUPA.ANS", "FILE"},
       {{"ABS.ANS", "absolute"}, {"DOS\\D.ANS", "drive"}, {"DUPA.ANS", "first"}, {"DOT\\Y.ANS", "dotted"},
        {"FILE", "a file"}, {"CTL_~1.ANS", "control"}}},
  };
}

class BadPackTest : public PackTest, public ::testing::WithParamInterface<BadPack> {};

TEST_P(BadPackTest, IsListedSoundlyAndReadsOnlyWhatIsSound) {
  // Replaces the pack from SetUp, so the same bytes are tried as a host file and as a member of a
  // sound pack.
  WritePack("pack.zip", {{"bad.zip", GetParam().bytes, true}});
  dir_.Write("bad.zip", GetParam().bytes);
  for (const std::string folder : {"BAD.ZIP", "PACK.ZIP\\BAD.ZIP"}) {
    EXPECT_EQ(Names(folder + "\\*.*"), GetParam().listed) << folder;
    for (const auto& [member, content] : GetParam().contents)
      EXPECT_EQ(ReadMember(folder + "\\" + member), content) << folder << "\\" << member;
    ASSERT_EQ(dos::ChangeDirectory(folder), 0) << "a bad pack is entered as an empty folder";
    // Goes back up one level or two, by the depth of the folder, since the next round's relative
    // path starts from the host folder again.
    EXPECT_EQ(dos::ChangeDirectory(folder.find('\\') == std::string::npos ? ".." : "..\\.."), 0);
  }
}

// The cases are numbered in list order, so a new one at the end leaves the other test names as
// they are.
INSTANTIATE_TEST_SUITE_P(Faults, BadPackTest, ::testing::ValuesIn(BadPacks()));

TEST_F(PackTest, DamagedDataEndsTheReadWithAnError) {
  std::string good = PackBytes({{"two.ans", std::string(40000, 'x') + std::string(40000, 'y')}});
  size_t data = good.find("two.ans") + 7;
  for (size_t i = data + 20; i < data + 40; ++i) good[i] = char(~good[i]);
  dir_.Write("bad.zip", good);
  uint16_t handle = 0;
  // The open has to succeed: the damage lies within the data and is reported by the read that
  // meets it.
  ASSERT_EQ(dos::Open("BAD.ZIP\\TWO.ANS", &handle), 0);
  char buffer[4096];
  uint16_t got = 0, error = 0;
  size_t total = 0;
  while ((error = dos::Read(handle, buffer, sizeof buffer, &got)) == 0 && got > 0) total += got;
  EXPECT_EQ(error, dos::kAccessDenied);
  // Bytes from before the damage may have been given out, but not the full 80000.
  EXPECT_LT(total, 80000u);
}

TEST_F(PackTest, AMemberThatInflatesBeyondTheLimitReadsAsItsFirstSixteenMebibytes) {
  constexpr uint32_t kLimit = 16u << 20;
  // The first member is 4096 bytes over the limit, the second a single byte.
  WritePack("bomb.zip", {{"bomb.ans", std::string(kLimit + 4096, '\0')}, {"bomb.zip", std::string(kLimit + 1, 'z')}});
  dos::FindData data;
  dos::SetDta(&data);
  ASSERT_EQ(dos::FindFirst("BOMB.ZIP\\BOMB.ANS", 0x27), 0);
  // The listing gives the cut size too, so it agrees with what the reads below add up to.
  EXPECT_EQ(uint32_t{data.size}, kLimit);
  uint16_t handle = 0;
  ASSERT_EQ(dos::Open("BOMB.ZIP\\BOMB.ANS", &handle), 0);
  // The largest count a 16-bit read can ask for; 16 MiB takes at least 257 such reads.
  std::vector<char> buffer(65535);
  uint16_t got = 0;
  size_t total = 0;
  while (dos::Read(handle, buffer.data(), uint16_t(buffer.size()), &got) == 0 && got > 0) total += got;
  EXPECT_EQ(total, kLimit);
  EXPECT_EQ(Names("BOMB.ZIP\\BOMB.ZIP\\*.*"), (NameList{".", ".."})) << "a pack inside too large to read is empty";
}

}  // namespace
