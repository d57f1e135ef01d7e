// What a pack's folders may hold, and what entering a pack costs whatever its names spell: members
// past a limit are left out, the memory and time stay small, and an end request is acted on while
// a huge pack is read.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/detail/pack_folders.h"
#include "platform/dos/dos.h"
#include "platform/pc/pc.h"
#include "platform/run/run.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/pack_builder.h"

namespace {

using testing_support::PackBytes;
using testing_support::PackMemberSpec;
using Clock = std::chrono::steady_clock;

// AddressSanitizer keeps freed blocks aside and pads every one, and reserves terabytes of address
// space: memory is measured and bounded without it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeasured = false;
#else
constexpr bool kMemoryMeasured = true;
#endif

std::string Repeated(const std::string& part, size_t times) {
  std::string whole;
  for (size_t i = 0; i < times; ++i) whole += part;
  return whole;
}

std::vector<std::string> Names(const std::string& mask) {
  dos::FindData data;
  dos::SetDta(&data);
  std::vector<std::string> names;
  for (uint16_t error = dos::FindFirst(mask.c_str(), 0x37); error == 0; error = dos::FindNext()) names.push_back(data.name);
  return names;
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class PackLimitsTest : public testing_support::MachineTest {
 protected:
  void StartIn(const std::string& folder) {
    pc::Config config = testing_support::VirtualConfig();
    config.hostStartDir = folder;
    Reset(config);
  }

  testing_support::TempDir dir_;
};

TEST_F(PackLimitsTest, AMemberPastALimitIsLeftOutAndOneAtItKept) {
  const size_t longest = dos::kMemberNameLimit, deepest = dos::kMemberDepthLimit;
  std::vector<PackMemberSpec> members = {
      {std::string(longest - 4, 'K') + ".ans", "at the length limit"},
      {std::string(longest - 3, 'L') + ".ans", "past it"},
      {Repeated("d/", deepest) + "deep.ans", "at the depth limit"},
      {Repeated("e/", deepest + 1) + "deeper.ans", "past it"},
  };
  // Folders of 33 entries each (a folder, 31 inside it and a file) fill the pack up to 30 entries
  // short of its limit; a member that needs 31 is left out, one that needs 30 is the last kept.
  size_t entries = 1 + (deepest + 1);
  const size_t perFolder = deepest + 1;
  for (int i = 0; entries + perFolder <= dos::kPackEntryLimit - 30; ++i, entries += perFolder)
    members.push_back({"F" + std::to_string(i) + "/" + Repeated("s/", deepest - 1) + "x.ans", "filling"});
  ASSERT_EQ(entries, dos::kPackEntryLimit - 30);
  members.push_back({"OVER/" + Repeated("s/", 29) + "x.ans", "one entry too many"});
  members.push_back({"FIT/" + Repeated("s/", 28) + "fit.ans", "the last entry"});
  members.push_back({"LATE.ANS", "past the limit"});
  members.push_back({"d/", ""});  // a folder there already takes no entry
  dir_.Write("pack.zip", PackBytes(members));
  StartIn(dir_.path());

  std::vector<std::string> top = Names("PACK.ZIP\\*.*");
  EXPECT_TRUE(Listed(top, "KKKKKK~1.ANS"));
  EXPECT_FALSE(Listed(top, "LLLLLL~1.ANS"));
  EXPECT_TRUE(Listed(top, "D"));
  EXPECT_FALSE(Listed(top, "E"));
  EXPECT_TRUE(Listed(top, "F0"));
  EXPECT_FALSE(Listed(top, "OVER"));
  EXPECT_TRUE(Listed(top, "FIT"));
  EXPECT_FALSE(Listed(top, "LATE.ANS"));
  EXPECT_EQ(Names("PACK.ZIP\\" + Repeated("D\\", deepest) + "*.ANS"), std::vector<std::string>{"DEEP.ANS"});
  EXPECT_EQ(Names("PACK.ZIP\\FIT\\" + Repeated("S\\", 28) + "*.ANS"), std::vector<std::string>{"FIT.ANS"});
}

// What some work cost in a child process: its peak memory growth and its time. Not `ended` when it
// did not end well (as a pack that asks for gigabytes aborts the program).
struct Cost {
  bool ended = false;
  long growthBytes = 0;
  double seconds = 0;
};

Cost CostInChild(const std::function<void()>& work) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    // A pack that asks for gigabytes fails fast instead of pressing the machine.
    rlimit limit{2L << 30, 2L << 30};
    if (kMemoryMeasured) setrlimit(RLIMIT_AS, &limit);
    rusage before;
    getrusage(RUSAGE_SELF, &before);
    auto start = Clock::now();
    try {
      work();
    } catch (...) {
      _exit(1);  // the test goes on in the parent alone
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    rusage after;
    getrusage(RUSAGE_SELF, &after);
    Cost cost{true, (after.ru_maxrss - before.ru_maxrss) * 1024, seconds};
    _exit(write(pipeFds[1], &cost, sizeof cost) == sizeof cost ? 0 : 1);
  }
  close(pipeFds[1]);
  Cost cost;
  bool told = read(pipeFds[0], &cost, sizeof cost) == sizeof cost;
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!told || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return cost;
}

// Entering the pack and listing every folder in it, as the browser does.
void EnterEveryFolder(const std::string& folder, int depth = 0) {
  if (depth > int(dos::kMemberDepthLimit) || dos::ChangeDirectory(folder) != 0) return;
  for (const std::string& name : Names("*.*"))
    if (name != "." && name != ".." && name.find('.') == std::string::npos) EnterEveryFolder(name, depth + 1);
  dos::ChangeDirectory("..");
}

TEST_F(PackLimitsTest, NamesThatSpellThousandsOfFoldersEnterSmallAndQuick) {
  std::vector<PackMemberSpec> twelve;
  for (char letter = 'a'; letter < 'a' + 12; ++letter)
    twelve.push_back({Repeated(std::string(1, letter) + "/", 32000) + "x.ans", "x", true});
  dir_.Write("twelve.zip", PackBytes(twelve));
  // Tens of thousands of folders with long names, the most a pack holds.
  std::vector<PackMemberSpec> folders;
  for (int i = 0; i < 30000; ++i) folders.push_back({"d" + std::to_string(i) + "/" + std::string(200, 'L') + "/x.ans", "x", true});
  dir_.Write("folders.zip", PackBytes(folders));
  StartIn(dir_.path());

  Cost twelveCost = CostInChild([] { EnterEveryFolder("TWELVE.ZIP"); });
  ASSERT_TRUE(twelveCost.ended) << "entering the pack failed";
  EXPECT_LT(twelveCost.seconds, 1.0);
  if (kMemoryMeasured) {
    EXPECT_LT(twelveCost.growthBytes, 100L << 20);
  }

  Cost foldersCost = CostInChild([] { EnterEveryFolder("FOLDERS.ZIP"); });
  ASSERT_TRUE(foldersCost.ended) << "entering the pack failed";
  // A megabyte for each thousand entries at most, libzip's part included.
  if (kMemoryMeasured) {
    EXPECT_LT(foldersCost.growthBytes, long(dos::kPackEntryLimit / 1000) << 20);
  }
}

// SIGTERM while a pack of 150,000 members is entered ends the run there, through the
// shutdown hooks, with the status a shell expects of it (128 + 15).
TEST(PackEnd, ASigtermWhileAHugePackIsEnteredEndsTheRunThere) {
  testing_support::TempDir dir;
  std::vector<PackMemberSpec> members;
  for (int i = 0; i < 150000; ++i) members.push_back({std::to_string(i) + ".ans", "", true});
  dir.Write("huge.zip", PackBytes(members));
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    setenv("BRISEN_DISPLAY", "headless", 1);
    unsetenv("BRISEN_SCRIPT");
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    int status = run::Main("brisenview", [&] {
      auto sent = Clock::now();
      if (write(pipeFds[1], &sent, sizeof sent) != sizeof sent) _exit(125);
      raise(SIGTERM);
      Names("HUGE.ZIP\\*.*");
      _exit(124);  // entered: the request was not acted on in time
    });
    _exit(status);
  }
  close(pipeFds[1]);
  Clock::time_point sent;
  bool told = read(pipeFds[0], &sent, sizeof sent) == sizeof sent;
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(told);
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - sent).count(), 0.2);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 143);
}

}  // namespace
