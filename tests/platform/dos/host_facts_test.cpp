// What the host tells of an entry of the drive beyond its DOS name (its real name, its SAUCE
// record), read without a DOS handle or machine time; and a start inside a pack.
#include "platform/dos/host_facts.h"

#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "platform/time/clock.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/pack_builder.h"
#include "tests/support/sauce_fixture.h"

namespace {

using testing_support::WithSauce;

class HostFactsTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    dir_.Write("activity-report.ans", WithSauce("report\r\n", "Dawn", "Ink", "Brisen", "19960412"));
    dir_.Write("PLAIN.ANS", "plain\r\n");
    dir_.MakeDir("Old Art");
    dir_.Write("PACK.ZIP", testing_support::PackBytes({{"in/member-piece.ans", WithSauce("m\r\n", "Dusk", "Ink", "", "1997")},
                                                        {"in/plain.ans", "plain"}}));
  }
  void StartIn(const std::string& hostDir, const std::string& hostFile = "") {
    pc::Config config = testing_support::VirtualConfig();
    config.hostStartDir = hostDir;
    config.hostStartFile = hostFile;
    Reset(config);
  }
  testing_support::TempDir dir_;
};

TEST_F(HostFactsTest, RealNamesAndSauceOfHostFilesFoldersAndPackMembers) {
  StartIn(dir_.path());
  timing::Micros before = timing::Now();
  auto credited = dos::DescribeForHost("ACTIVI~1.ANS");
  ASSERT_TRUE(credited);
  EXPECT_EQ(credited->hostName, "activity-report.ans");
  EXPECT_FALSE(credited->directory);
  ASSERT_TRUE(credited->sauce);
  EXPECT_EQ(credited->sauce->title, "Dawn");

  auto plain = dos::DescribeForHost("plain.ans");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->hostName, "PLAIN.ANS");
  EXPECT_FALSE(plain->sauce);

  auto folder = dos::DescribeForHost("OLDART~1");
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->hostName, "Old Art");
  EXPECT_TRUE(folder->directory);

  auto member = dos::DescribeForHost("PACK.ZIP\\IN\\MEMBER~1.ANS");
  ASSERT_TRUE(member);
  EXPECT_EQ(member->hostName, "member-piece.ans");
  ASSERT_TRUE(member->sauce);
  EXPECT_EQ(member->sauce->title, "Dusk");
  EXPECT_EQ(member->sauce->Year(), 1997);

  EXPECT_FALSE(dos::DescribeForHost("GONE.ANS"));
  EXPECT_FALSE(dos::DescribeForHost(""));
  EXPECT_EQ(timing::Now(), before) << "no machine time for what the host side reads";
  // Every handle is still free: the twenty a program may have open all open.
  uint16_t handles[20];
  for (uint16_t& handle : handles) EXPECT_EQ(dos::Open("PLAIN.ANS", &handle), 0);
  for (uint16_t handle : handles) dos::Close(handle);
}

TEST_F(HostFactsTest, TheDriveStartsInAFolderInsideAPackOnTheFileNamed) {
  StartIn(dir_.path() + "/PACK.ZIP/in", "member-piece.ans");
  EXPECT_EQ(dos::CurrentDirectory().substr(dos::CurrentDirectory().size() - 11), "PACK.ZIP\\IN");
  EXPECT_EQ(dos::StartFile(), "MEMBER~1.ANS");
  uint16_t handle = 0;
  ASSERT_EQ(dos::Open(dos::StartFile(), &handle), 0);
  char first[1];
  uint16_t got = 0;
  EXPECT_EQ(dos::Read(handle, first, 1, &got), 0);
  EXPECT_EQ(first[0], 'm');
  dos::Close(handle);
  // A start folder that leads nowhere falls back to the process's own, as on the disk.
  StartIn(dir_.path() + "/PACK.ZIP/nowhere");
  EXPECT_EQ(dos::CurrentDirectory().find("PACK.ZIP"), std::string::npos);
}

}  // namespace
