// Folders the host reaches only step by step: nested deeper than the host's longest path, or
// closed to the user after the start.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/dos/dos.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

using dos_testing::DosTest;
using NameList = std::vector<std::string>;

// Descends `levels` folders of long names below `top` (by descriptor: the path soon grows too
// long to name) and leaves the process in the deepest; returns the path's length.
size_t DescendDeep(const std::string& top, int levels) {
  const std::string name(200, 'd');
  size_t length = top.size();
  EXPECT_EQ(chdir(top.c_str()), 0);
  for (int i = 0; i < levels; ++i) {
    EXPECT_EQ(mkdir(name.c_str(), 0755), 0);
    EXPECT_EQ(chdir(name.c_str()), 0);
    length += name.size() + 1;
  }
  return length;
}

void WriteHere(const std::string& name, const std::string& content) {
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, content.data(), content.size()), ssize_t(content.size()));
  close(fd);
}

class DeepFolderTest : public DosTest {
 protected:
  void TearDown() override {
    std::filesystem::current_path(before_);
    // The tree is too deep for the scratch folder's own removal, which goes by path.
    std::filesystem::remove_all(dir_.path() + "/" + std::string(200, 'd'));
  }
  std::filesystem::path before_ = std::filesystem::current_path();
};

TEST_F(DeepFolderTest, AStartFolderLongerThanTheHostsLongestPathIsListedOpenedAndLeft) {
  ASSERT_GT(DescendDeep(dir_.path(), 24), size_t(PATH_MAX));
  WriteHere("logo.ans", "deep art");
  ASSERT_EQ(mkdir("Sub", 0755), 0);
  pc::Config config = testing_support::VirtualConfig();
  Reset(config);

  EXPECT_EQ(Names(Scan("*.*", 0x10)), (NameList{".", "..", "LOGO.ANS", "SUB"}));
  uint16_t handle = 0;
  ASSERT_EQ(dos::Open("C:\\" + dos::CurrentDirectory() + "\\LOGO.ANS", &handle), 0);
  char text[16] = {};
  uint16_t got = 0;
  EXPECT_EQ(dos::Read(handle, text, sizeof text, &got), 0);
  EXPECT_EQ(std::string(text, got), "deep art");
  dos::Close(handle);

  EXPECT_EQ(dos::ChangeDirectory("SUB"), 0);
  EXPECT_EQ(Names(Scan("*.*", 0x10)), (NameList{".", ".."}));
  EXPECT_EQ(dos::ChangeDirectory("..\\.."), 0);
  EXPECT_EQ(Names(Scan("*.*", 0x10)), (NameList{".", "..", "DDDDDD~1"}));
}

TEST(ClosedFolderTest, AFolderThatCannotBeReachedAnyMoreStillOffersTheWayInPlaceAndUp) {
  testing_support::TempDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  EXPECT_EXIT(
      {
        dos_testing::AsAnOrdinaryUser();
        std::filesystem::create_directories(dir.path() + "/shut/Art");
        WriteHere(dir.path() + "/shut/Art/logo.ans", "x");
        pc::Config config = testing_support::VirtualConfig();
        config.hostStartDir = dir.path() + "/shut/Art";
        pc::Reset(config);
        chmod((dir.path() + "/shut").c_str(), 0600);
        dos::FindData data;
        dos::SetDta(&data);
        std::string names;
        for (uint16_t error = dos::FindFirst("*.*", 0x10); error == 0; error = dos::FindNext())
          names += std::string(data.name) + " ";
        std::fprintf(stderr, "listed %s\n", names.c_str());
        chmod((dir.path() + "/shut").c_str(), 0755);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "listed \\. \\.\\. \n");
}

}  // namespace
