/*
 * Fills a scratch directory with ordinary, hidden, linked and special entries, then resets the
 * machine with that directory as its start. Scan runs a whole find first/next search and Names
 * reduces its result to the names for comparison. The tree is built before the reset, so the tests
 * begin with a complete folder.
 */
#include "tests/platform/dos/dos_fixture.h"

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/dos/dos.h"

namespace dos_testing {
namespace {

void MakeSocket(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  // Binding is what creates the entry on disk, and it stays there after the descriptor is closed.
  EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

}  // namespace

void AsAnOrdinaryUser() {
  if (geteuid() != 0) return;
  // Groups go first and the user last, since without root the group calls would be refused. Exit
  // code 2 keeps a failed switch from passing as success.
  if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
}

void DosTest::SetUp() {
  for (const char* name : {"art.ans", "Mixed.Gif", "pic.gif", "README", "notes.txt", "x.avs",
                           "long file name.ans", "archive.tar.ans", ".hidden.ans", "ART/inner.ans"}) {
    // Each file holds its own name, so a test can tell by content which one it opened.
    dir_.Write(name, name);
  }
  dir_.Write("LOGO.ANS", "logo");
  dir_.MakeDir(".cache");
  ASSERT_EQ(mkfifo(HostFile("pipe.ans").c_str(), 0644), 0);
  MakeSocket(HostFile("sock.ans"));
  ASSERT_EQ(symlink("nowhere", HostFile("gone.ans").c_str()), 0);
  ASSERT_EQ(symlink("LOGO.ANS", HostFile("link.ans").c_str()), 0);
  ASSERT_EQ(symlink("ART", HostFile("artlink").c_str()), 0);

  pc::Config config = testing_support::VirtualConfig();
  config.hostStartDir = dir_.path();
  Reset(config);
}

std::vector<Found> DosTest::Scan(const std::string& mask, uint16_t attributes) {
  dos::FindData data;
  dos::SetDta(&data);
  std::vector<Found> found;
  for (uint16_t error = dos::FindFirst(mask.c_str(), attributes); error == 0; error = dos::FindNext()) {
    found.push_back({data.name, data.attribute});
  }
  return found;
}

std::vector<std::string> DosTest::Names(const std::vector<Found>& found) {
  std::vector<std::string> names;
  for (const Found& entry : found) names.push_back(entry.name);
  return names;
}

}  // namespace dos_testing
