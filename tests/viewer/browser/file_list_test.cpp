// The listing: two passes, masks, class labels, and the description file's matching rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/dos.h"
#include "platform/time/clock.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "viewer/browser/browser.h"
#include "viewer/browser/file_list.h"
#include "viewer/browser/start_directory.h"
#include "viewer/state/settings.h"

namespace {

using testing_support::TempDir;

// Tests fill the scratch directory, start the machine in it and call ReadDirectory, which leaves
// its result in the global fileList. The helpers read that list from entry 1, since entry 0 is
// unused.
class FileListTest : public testing_support::MachineTest {
 protected:
  void StartIn(const std::string& hostDir) {
    pc::Config config = testing_support::VirtualConfig();
    config.hostStartDir = hostDir;
    Reset(config);
    // Asked of DOS, so it has to follow the Reset that puts the machine into the new directory.
    startDir = CurrentDriveAndDirectory();
    // The settings are global and outlive the Reset; setting the mask here keeps one test's choice
    // out of the next.
    settings.fileMaskSetting = "Default (ans-gif-avt)";
  }
  std::vector<std::string> Names() const {
    return std::vector<std::string>(fileList.fileListArray.begin() + 1, fileList.fileListArray.begin() + 1 + fileList.fileCount);
  }
  std::string DescriptionOf(const std::string& name) const {
    for (int i = 1; i <= fileList.fileCount; ++i)
      if (fileList.fileListArray[i] == name) return fileList.fileDescriptions[i];
    // Records the failure without ending the test, so the comparison that called this fails as
    // well and the other entries are still checked.
    ADD_FAILURE() << name << " is not listed";
    return "";
  }
  TempDir dir;
};

// A line of the description file: name in columns 1-12, free columns 13-19, then code and text.
std::string DscLine(const std::string& name, const std::string& codeAndText) {
  // Pads the name to 12 columns and cuts a longer one; seven dashes then fill columns 13 to 19, so
  // the code is always in column 20. "SUB" becomes SUB, nine spaces, seven dashes and the text.
  return (name + std::string(12, ' ')).substr(0, 12) + "-------" + codeAndText;
}

// README and NOTES.DOC drop out, but XANS stays: it has no dot, yet its last three letters are
// ANS, and it even gets the ANSi label. Directories stand before the files, and the files follow
// in name order.
TEST_F(FileListTest, DirectoriesComeFirstAndTheDefaultMaskKeepsArtExtensions) {
  for (const char* file : {"LOGO.ANS", "PIC.ASC", "README", "XANS", "NOTES.DOC", "B.GIF", "C.AVT", "D.BRV",
                           "E.TXT", "F.LIT"})
    dir.Write(file, "x");
  dir.MakeDir("ART");
  dir.MakeDir("ZED");
  StartIn(dir.path());
  ReadDirectory();
  std::vector<std::string> expected = {".\\",    "..\\",   "ART\\",  "ZED\\",  "B.GIF", "C.AVT",
                                       "D.BRV",  "E.TXT",  "F.LIT",  "LOGO.ANS", "PIC.ASC", "XANS"};
  EXPECT_EQ(Names(), expected);
  // The labels begin with the colour code 9, in the place where a line of the description file has
  // its own code. PIC.ASC is listed by the default mask but has no label.
  struct Case {
    const char* name;
    const char* description;
  } cases[] = {
      {".\\", "9 <Directory>"},         {"..\\", "9 <Directory>"},     {"ART\\", "9 <Directory>"},
      {"B.GIF", "9  HighRez Grafic"},   {"C.AVT", "9  Avatar Grafix"}, {"D.BRV", "9  BRiSEN"},
      {"E.TXT", "9  Textual File"},     {"F.LIT", "9  Literary File"}, {"LOGO.ANS", "9  ANSi Grafix"},
      {"PIC.ASC", ""},                  {"XANS", "9  ANSi Grafix"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescriptionOf(c.name), c.description) << c.name;
  for (int i = 1; i <= fileList.fileCount; ++i) EXPECT_EQ(fileList.fileTags[i], "0");
}

// The mask filters files alone, so even one that matches nothing leaves the directories. Reading
// three times also shows that each reading replaces the list rather than adding to it.
TEST_F(FileListTest, AnyOtherMaskListsEveryMatchingFileAndStillEveryDirectory) {
  for (const char* file : {"A.ANS", "B.DOC", "C.GIF", "README"}) dir.Write(file, "x");
  dir.MakeDir("SUB");
  StartIn(dir.path());
  settings.fileMaskSetting = "*.*";
  ReadDirectory();
  EXPECT_EQ(Names(), (std::vector<std::string>{".\\", "..\\", "SUB\\", "A.ANS", "B.DOC", "C.GIF", "README"}));
  EXPECT_EQ(DescriptionOf("B.DOC"), "");
  settings.fileMaskSetting = "*.gif";
  ReadDirectory();
  EXPECT_EQ(Names(), (std::vector<std::string>{".\\", "..\\", "SUB\\", "C.GIF"}));
  settings.fileMaskSetting = "*.zzz";
  ReadDirectory();
  EXPECT_EQ(Names(), (std::vector<std::string>{".\\", "..\\", "SUB\\"}));
}

TEST_F(FileListTest, DescriptionLinesMatchExactlyAndTheLastMatchWins) {
  for (const char* file : {"LOGO.ANS", "C.AVT", "D.BRV", "PIC.ASC", "E.TXT"}) dir.Write(file, "x");
  dir.MakeDir("ART");
  dir.MakeDir("SUB");
  // Each line tries one rule. SUB lacks the backslash of the listed name and c.avt differs in
  // case, so neither matches. The D.BRV line has 17 characters and never reaches column 20, where
  // the code would be. LOGO.ANS appears twice, and the later line counts.
  std::string dsc = DscLine("ART\\", "4Sketches") + "\r\n" +
                    DscLine("SUB", "3Without its backslash") + "\r\n" +
                    DscLine("LOGO.ANS", "BFirst") + "\r\n" +
                    DscLine("c.avt", "5lower case") + "\r\n" +
                    "D.BRV       short\r\n" +
                    DscLine("LOGO.ANS", "2Second") + "\r\n" +
                    DscLine("PIC.ASC", "7Ascii") + "\r\n" +
                    DscLine("E.TXT", "6Replaced") + "\r\n" +
                    "E.TXT       -------\r\n";  // 19 characters: the class label comes back
  dir.Write("BRI-VIEW.DSC", dsc);
  StartIn(dir.path());
  ReadDirectory();
  EXPECT_EQ(DescriptionOf("ART\\"), "4Sketches");
  EXPECT_EQ(DescriptionOf("SUB\\"), "9 <Directory>");
  EXPECT_EQ(DescriptionOf("LOGO.ANS"), "2Second");
  EXPECT_EQ(DescriptionOf("C.AVT"), "9  Avatar Grafix");
  EXPECT_EQ(DescriptionOf("D.BRV"), "9  BRiSEN");
  EXPECT_EQ(DescriptionOf("PIC.ASC"), "7Ascii");
  EXPECT_EQ(DescriptionOf("E.TXT"), "9  Textual File");
}

TEST_F(FileListTest, TheDescriptionFileIsReadFromTheStartDirectoryOnlyAndOnlyItsFirstHundredLines) {
  dir.Write("SUB/INNER.ANS", "x");
  dir.Write("SUB/BRI-VIEW.DSC", DscLine("INNER.ANS", "1From the subdirectory") + "\r\n");
  std::string dsc;
  // The fillers use up all hundred lines that are read, which makes the matching line number 101.
  for (int i = 0; i < 100; ++i) dsc += "filler\r\n";
  dsc += DscLine("INNER.ANS", "1Line 101") + "\r\n";
  dir.Write("BRI-VIEW.DSC", dsc);
  dir.Write("OUTER.ANS", "x");
  StartIn(dir.path());
  // Done after StartIn has recorded the start directory, so that the current directory and the
  // start directory differ.
  ASSERT_EQ(dos::ChangeDirectory("SUB"), 0);
  ReadDirectory();
  EXPECT_EQ(DescriptionOf("INNER.ANS"), "9  ANSi Grafix");

  dir.Write("BRI-VIEW.DSC", DscLine("INNER.ANS", "1From the start directory") + "\r\n");
  ReadDirectory();
  EXPECT_EQ(DescriptionOf("INNER.ANS"), "1From the start directory");
}

// A long line keeps its start and is read to its end; a line that goes on past 64 KiB ends the
// reading, since no description file has one.
TEST_F(FileListTest, ALongDescriptionLineKeepsItsStartAndAnEndlessOneEndsTheReading) {
  dir.Write("A.ANS", "x");
  struct Case {
    size_t length;
    // The first line fits within 64 KiB, so the second line is read and replaces its text. The
    // other goes past the bound and ends the reading, so its own start remains: 19 columns, the
    // code and 461 letters make the 481 characters that are kept.
    std::string description;
  } cases[] = {{60'000, "4Next lineQ"}, {5'000'000, "3" + std::string(461, 'z')}};
  for (const Case& c : cases) {
    dir.Write("BRI-VIEW.DSC", DscLine("A.ANS", "3" + std::string(c.length, 'z')) + "\r\n" +
                                  DscLine("A.ANS", "4Next line") + "Q\r\n");
    StartIn(dir.path());
    ReadDirectory();
    EXPECT_EQ(DescriptionOf("A.ANS"), c.description) << c.length;
    // The lines are stored from entry 1, like the file list.
    EXPECT_LE(fileList.descriptionLines[1].size(), 481u);
    EXPECT_EQ(fileList.descriptionLines[1].substr(19, 3), "3zz");
  }
}

// NULs are dropped from a line but count towards what it may read: a gigabyte of them (a sparse
// file) ends the reading after its first 64 KiB, and the description behind them is never reached.
TEST_F(FileListTest, ADescriptionFileOfNulsIsReadOnlyAsFarAsTheBoundOfOneLine) {
  dir.Write("A.ANS", "x");
  const std::string path = dir.path() + "/BRI-VIEW.DSC";
  dir.Write("BRI-VIEW.DSC", DscLine("A.ANS", "3Kept") + "\r\n");
  // Growing the file leaves a hole that reads as NULs, right behind the first complete line.
  std::filesystem::resize_file(path, 1ull << 30);
  // Opening for input and output keeps the content, where output alone would empty the file; `ate`
  // starts the writing at the end, behind the hole.
  std::fstream(path, std::ios::in | std::ios::out | std::ios::binary | std::ios::ate)
      << DscLine("A.ANS", "4Behind the NULs") << "\r\n";
  StartIn(dir.path());
  // Taken after StartIn, so that only ReadDirectory's machine time is measured.
  timing::Micros before = timing::Now();
  ReadDirectory();
  EXPECT_EQ(DescriptionOf("A.ANS"), "3Kept");
  EXPECT_LT(timing::Now() - before, 1'000'000) << "machine time of the bytes read";
}

TEST_F(FileListTest, TheDescriptionFileIsReadAsTextUpToItsEndOfFileByte) {
  for (const char* file : {"A.ANS", "B.ANS", "C.ANS", "D.ANS"}) dir.Write(file, "x");
  std::string withNul = DscLine("A.ANS", "3Nul");
  withNul.insert(14, 1, '\0');  // among the free columns: dropped, so the code stays in column 20
  // Three endings in one file: B.ANS ends with a bare LF and swallows the line for C.ANS, which
  // keeps its class label. The 1Ah byte ends the text, so "6Cut" counts without a CR LF and the
  // later line for D.ANS is not seen.
  dir.Write("BRI-VIEW.DSC", withNul + "\r\n" + DscLine("B.ANS", "4Joined") + "\n" + DscLine("C.ANS", "5Lost") +
                                "\r\n" + DscLine("D.ANS", "6Cut") + "\x1A" + DscLine("D.ANS", "2After") + "\r\n");
  StartIn(dir.path());
  ReadDirectory();
  EXPECT_EQ(DescriptionOf("A.ANS"), "3Nul");
  EXPECT_EQ(DescriptionOf("B.ANS"), "4Joined\n" + DscLine("C.ANS", "5Lost"));  // a bare LF ends no line
  EXPECT_EQ(DescriptionOf("C.ANS"), "9  ANSi Grafix");
  EXPECT_EQ(DescriptionOf("D.ANS"), "6Cut");
}

// The hidden file appears under a short name, without its leading dot and in upper case; the
// hidden directory is missing altogether.
TEST_F(FileListTest, HiddenFilesAreListedButHiddenDirectoriesAreNot) {
  dir.Write(".secret.ans", "x");
  dir.MakeDir(".cache");
  dir.MakeDir("SHOWN");
  StartIn(dir.path());
  ReadDirectory();
  EXPECT_EQ(Names(), (std::vector<std::string>{".\\", "..\\", "SHOWN\\", "SECRET~1.ANS"}));
}

TEST_F(FileListTest, TheScanAnnouncesItselfOverTheTitle) {
  StartIn(dir.path());
  ReadDirectory();
  // Row gives a 0-based string, so offset 25 is column 26, and the 32 characters end at column 57,
  // the range checked below. The two trailing spaces belong to the message.
  EXPECT_EQ(screen::Row(17).substr(25, 32), "Reading Dir & Sorting Files...  ");
  for (int col = 26; col <= 57; ++col) EXPECT_EQ(screen::Attr(17, col), 0x70) << col;
}

// The directory has no BRI-VIEW.DSC at all, which must neither stop the reading nor blank the
// descriptions.
TEST_F(FileListTest, AMissingDescriptionFileLeavesTheClassLabels) {
  dir.Write("A.ANS", "x");
  StartIn(dir.path());
  ReadDirectory();
  EXPECT_EQ(DescriptionOf("A.ANS"), "9  ANSi Grafix");
}

TEST_F(FileListTest, TheScanStopsAt1024Entries) {
  // Five-digit numbers keep name order and number order the same, so the last entry can be
  // predicted.
  for (int i = 0; i < 1100; ++i) dir.Write("F" + std::to_string(10000 + i) + ".ANS", "");
  StartIn(dir.path());
  ReadDirectory();
  EXPECT_EQ(fileList.fileCount, 1024);
  // The two directory entries leave room for 1022 files, F10000 to F11021.
  EXPECT_EQ(fileList.fileListArray[1024], "F11021.ANS");  // ".\" and "..\" come first
  // 1024 entries and the unused entry 0.
  EXPECT_EQ(fileList.fileTags.size(), 1025u);
}

// Extensions are given without the dot and match only in upper case and in full. For colours only
// the first character counts: digits stand for themselves, A to F start again at 1, and anything
// else listed here, the empty string included, gives 0.
TEST_F(FileListTest, ArtExtensionsAndColourCodes) {
  for (const char* ext : {"AVT", "ASC", "ANS", "LIT", "BRV", "TXT", "GIF"}) EXPECT_TRUE(IsArtExtension(ext)) << ext;
  for (const char* ext : {"DOC", "ans", "AN", "", "ANSI"}) EXPECT_FALSE(IsArtExtension(ext)) << ext;
  struct Case {
    const char* code;
    int16_t attribute;
  } cases[] = {{"1", 1}, {"9", 9}, {"A", 1}, {"B", 2}, {"F", 6}, {"G", 0},
               {"0", 0}, {"b", 0}, {" ", 0}, {"", 0},  {"4Text", 4}};
  for (const Case& c : cases) EXPECT_EQ(DescriptionColour(c.code), c.attribute) << '"' << c.code << '"';
}

}  // namespace
