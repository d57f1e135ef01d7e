/*
 * Checks how DOS directory paths lead to host folders: the start directory, changes of directory,
 * lookup of host paths by DOS name, and the folder mapping kept between lookups.
 * dos::CurrentDirectory gives the path without a drive or leading backslash, empty at the root, so
 * the tests put "C:\\" before it to make an absolute path. They read it before moving, since it
 * follows every successful ChangeDirectory. testing_support::HostPath then shows which host entry
 * a DOS path reaches, with an empty string for none.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "platform/dos/dos.h"
#include "platform/machine/memory.h"
#include "tests/platform/dos/dos_fixture.h"
#include "tests/support/host_path.h"

namespace {

using dos_testing::DosTest;

// Cuts at the last slash, so "/a/b" gives "/a". A path ending in a slash would lose only that
// slash.
std::string HostParent(const std::string& path) { return path.substr(0, path.rfind('/')); }

TEST_F(DosTest, StartsInTheGivenHostDirectoryOnDriveC) {
  // DOS counts drives from zero for A, so 2 is C.
  EXPECT_EQ(dos::CurrentDrive(), 2);
  std::string start = dos::CurrentDirectory();
  EXPECT_NE(start.front(), '\\');
  EXPECT_EQ(testing_support::HostPath("C:\\" + start), dir_.path());
  EXPECT_EQ(testing_support::HostPath("C:\\" + start + "\\LOGO.ANS"), HostFile("LOGO.ANS"));
}

TEST_F(DosTest, ChangeDirectoryFollowsDosPaths) {
  std::string start = dos::CurrentDirectory();
  struct Step {
    std::string path;
    std::string expected;
  };
  // Each step starts where the one before ended, so the order matters: ".." straight after "\\"
  // stays at the root, while "c:.." climbs out of ART. "C:" alone names the drive's current
  // directory and moves nowhere. A link keeps its own name in the path.
  for (const Step& step : std::vector<Step>{
           {"art", start + "\\ART"},
           {"..", start},
           {"ARTLINK\\.", start + "\\ARTLINK"},
           {"\\", ""},
           {"..", ""},
           {"C:\\" + start + "\\ART\\", start + "\\ART"},
           {"c:..", start},
           {"C:", start},
           {"C:/" + start + "/art", start + "\\ART"},
       }) {
    EXPECT_EQ(dos::ChangeDirectory(step.path), 0) << step.path;
    EXPECT_EQ(dos::CurrentDirectory(), step.expected) << step.path;
  }
}

TEST_F(DosTest, ChangeDirectoryToNoDirectoryLeavesTheCurrentOne) {
  std::string start = dos::CurrentDirectory();
  // "ART\\NOPE\\.." must fail although cancelling the last two parts as text would leave ART: each
  // folder on the way has to exist.
  for (const char* path : {"NOPE", "README", "PIPE.ANS", "GONE.ANS", "A:\\", "", "ART\\NOPE\\..", "*.*"}) {
    EXPECT_EQ(dos::ChangeDirectory(path), dos::kPathNotFound) << path;
    EXPECT_EQ(dos::CurrentDirectory(), start) << path;
  }
}

TEST_F(DosTest, HostPathResolvesAnySpellingOfAName) {
  std::string root = "C:\\" + dos::CurrentDirectory();
  struct Case {
    std::string dosPath;
    std::string host;
  };
  // A long host name is reached by its mangled DOS name alone, so "long file name.ans" finds
  // nothing while "longfi~1.ans" does. An empty host means that the path must not resolve.
  for (const Case& c : std::vector<Case>{
           {"LOGO.ANS", HostFile("LOGO.ANS")},
           {"logo.ans", HostFile("LOGO.ANS")},
           {".\\Logo.Ans", HostFile("LOGO.ANS")},
           {"ART\\..\\logo.ans", HostFile("LOGO.ANS")},
           {root + "\\\\art.ans", HostFile("art.ans")},
           {"longfi~1.ans", HostFile("long file name.ans")},
           {"HIDDEN~1.ANS", HostFile(".hidden.ans")},
           {"mixed.gif", HostFile("Mixed.Gif")},
           {"art\\INNER.ANS", HostFile("ART/inner.ans")},
           {"ART", HostFile("ART")},
           {".", dir_.path()},
           {"..", HostParent(dir_.path())},
           {"long file name.ans", ""},
           {"NOPE.ANS", ""},
           {"PIPE.ANS", ""},
           {"SOCK.ANS", ""},
           {"GONE.ANS", ""},
           {"*.ANS", ""},
           {"", ""},
       }) {
    EXPECT_EQ(testing_support::HostPath(c.dosPath), c.host) << c.dosPath;
  }
}

TEST_F(DosTest, StartDirectoryNamesAFileOfTheDriveRootWithTheLeadingBackslash) {
  std::string startDir = "C:\\" + dos::CurrentDirectory();
  dir_.Write("bri-view.dsc", "x");
  // From inside ART the absolute path must still work, and the relative one has to climb first.
  ASSERT_EQ(dos::ChangeDirectory("ART"), 0);
  EXPECT_EQ(testing_support::HostPath(startDir + "\\bri-view.dsc"), HostFile("bri-view.dsc"));
  EXPECT_EQ(testing_support::HostPath("..\\BRI-VIEW.DSC"), HostFile("bri-view.dsc"));
}

TEST_F(DosTest, StartDirectoryKeepsItsNameWhileSiblingsComeAndGo) {
  std::string startDir = "C:\\" + dos::CurrentDirectory();
  // Sorts before every scratch directory, so a fresh naming would hand it our directory's name.
  std::string sibling = HostParent(dir_.path()) + "/brisen-test-!XXXXXX";
  // mkdtemp fills in the X's within the string itself, so sibling holds the real name for rmdir
  // below.
  ASSERT_TRUE(mkdtemp(sibling.data()));
  EXPECT_EQ(testing_support::HostPath(startDir + "\\LOGO.ANS"), HostFile("LOGO.ANS"));
  EXPECT_EQ(dos::ChangeDirectory(startDir), 0);
  EXPECT_EQ("C:\\" + dos::CurrentDirectory(), startDir);
  rmdir(sibling.c_str());
}

TEST(UnlistedFolderTest, AFolderThatCanBeEnteredButNotListedStillLeadsToTheStartDirectory) {
  testing_support::TempDir dir;
  dir.Write("shut/Art/bri-view.dsc", "x");
  dir.MakeDir("shut/Art/sub");
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  // Mode 0711 lets other users pass through the folder but not read its names, so the DOS name of
  // Art cannot come from a listing.
  ASSERT_EQ(chmod((dir.path() + "/shut").c_str(), 0711), 0);
  // Runs in a child process, so giving up root does not reach the later tests. _exit skips
  // destructors, which leaves the scratch directory for the parent to remove.
  EXPECT_EXIT(
      {
        dos_testing::AsAnOrdinaryUser();
        pc::Config config = testing_support::VirtualConfig();
        config.hostStartDir = dir.path() + "/shut/Art";
        pc::Reset(config);
        std::string startDir = "C:\\" + dos::CurrentDirectory();
        bool found = testing_support::HostPath(startDir + "\\BRI-VIEW.DSC") == dir.path() + "/shut/Art/bri-view.dsc";
        bool down = dos::ChangeDirectory("SUB") == 0 && testing_support::HostPath(startDir + "\\bri-view.dsc") != "";
        bool upAndBack = dos::ChangeDirectory("..\\..") == 0 && dos::ChangeDirectory(startDir) == 0 &&
                         "C:\\" + dos::CurrentDirectory() == startDir;
        std::fprintf(stderr, "found %d down %d back %d\n", found, down, upAndBack);
        _exit(found && down && upAndBack ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "found 1 down 1 back 1");
}

// The names of a folder are kept while it is unchanged; an hour-old folder's mapping is trusted.
TEST_F(DosTest, AKeptFolderMappingIsReadAgainOnceTheFolderChanges) {
  dir_.Write("kept/old.ans", "x");
  std::string kept = HostFile("kept");
  timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
  // Has to come after old.ans is written, since adding an entry stamps the folder with the current
  // time again.
  ASSERT_EQ(utimensat(AT_FDCWD, kept.c_str(), hourAgo, 0), 0);
  EXPECT_EQ(testing_support::HostPath("KEPT\\OLD.ANS"), kept + "/old.ans");
  // A lookup that misses before the file exists: the later one succeeds only if the folder is read
  // again.
  EXPECT_EQ(testing_support::HostPath("KEPT\\NEW.ANS"), "");
  dir_.Write("kept/new.ans", "x");
  EXPECT_EQ(testing_support::HostPath("KEPT\\NEW.ANS"), kept + "/new.ans");
  ASSERT_EQ(rename((kept + "/old.ans").c_str(), (kept + "/moved.ans").c_str()), 0);
  EXPECT_EQ(testing_support::HostPath("KEPT\\OLD.ANS"), "");
  EXPECT_EQ(testing_support::HostPath("KEPT\\MOVED.ANS"), kept + "/moved.ans");
}

TEST_F(DosTest, VersionAndInterruptVectors) {
  EXPECT_EQ(dos::Version() & 0xFF, 5);
  EXPECT_EQ(dos::Version() >> 8, 0);
  // A vector takes four bytes at segment 0, the offset word before the segment word. Number 0x33
  // lies at 0xCC, and C800:1234 comes back as 0xC8001234.
  mem::PokeWord(0, 0x33 * 4, 0x1234);
  mem::PokeWord(0, 0x33 * 4 + 2, 0xC800);
  EXPECT_EQ(dos::GetInterruptVector(0x33), 0xC8001234u);
}

}  // namespace
