// What viewing costs the host: the entries of a large folder above the art are examined once for
// the whole run, not at every path the viewer opens (its fonts, its description file).
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "tests/support/machine_fixture.h"
#include "tests/viewer/browser/viewer_run.h"

namespace {

// The folder whose entries are counted; its inode stands for it when an entry is examined
// relative to a descriptor.
std::string watchedPath;
ino_t watchedInode = 0;
long entriesExamined = 0;

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool InWatchedFolder(const char* path) {
  if (watchedPath.empty()) return false;
  const char* slash = std::strrchr(path, '/');
  return slash && std::string(path, slash) == watchedPath;
}

}  // namespace

// Every way the drive may examine an entry, counted when the entry lies in the watched folder.
extern "C" int fstatat(int dirfd, const char* path, struct stat* info, int flags) noexcept {
  static auto real = Real<int (*)(int, const char*, struct stat*, int)>("fstatat");
  static auto realFstat = Real<int (*)(int, struct stat*)>("fstat");
  struct stat folder;
  if (watchedInode != 0 && dirfd != AT_FDCWD && !std::strchr(path, '/') && realFstat(dirfd, &folder) == 0 &&
      folder.st_ino == watchedInode)
    ++entriesExamined;
  else if (path[0] == '/' && InWatchedFolder(path))
    ++entriesExamined;
  return real(dirfd, path, info, flags);
}

extern "C" int stat(const char* path, struct stat* info) noexcept {
  static auto real = Real<int (*)(const char*, struct stat*)>("stat");
  if (InWatchedFolder(path)) ++entriesExamined;
  return real(path, info);
}

extern "C" int lstat(const char* path, struct stat* info) noexcept {
  static auto real = Real<int (*)(const char*, struct stat*)>("lstat");
  if (InWatchedFolder(path)) ++entriesExamined;
  return real(path, info);
}

namespace {

using testing_support::TempDir;

TEST(PathCost, ViewingUnderAFolderOfFiveThousandEntriesExaminesThemOnceForTheWholeRun) {
  TempDir dir;
  dir.Write("big/art/logo.ans", "\x1b[1mlogo\r\n");
  dir.Write("big/art/scene.ans", "\x1b[33mscene\r\n");
  for (int i = 0; i < 5000; ++i) dir.Write("big/entry" + std::to_string(i) + ".ans", "");
  std::string big = dir.path() + "/big";
  // An hour old: a folder changed a moment ago is read afresh, its stamp not yet to be trusted.
  timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, big.c_str(), hourAgo, 0), 0);
  struct stat info;
  ASSERT_EQ(::stat(big.c_str(), &info), 0);

  watchedPath = big;
  watchedInode = info.st_ino;
  entriesExamined = 0;
  long atTheMenu = -1;
  viewer_run::RecordingDisplay display(
      "key Enter\nwait 4\nkey Esc\nwait 2\nkey Down\nkey Enter\nwait 4\nkey Esc\nwait 2\nkey Esc\nwait 3\n");
  display.At(1.9, [&] { atTheMenu = entriesExamined; });
  pc::Config config = viewer_run::ConfigFor(big + "/art");
  config.hostStartFile = "logo.ans";
  viewer_run::Run(display, config);
  long wholeRun = entriesExamined;
  watchedPath.clear();
  watchedInode = 0;

  EXPECT_LE(atTheMenu, 5001) << "the start maps the folder once";
  EXPECT_EQ(wholeRun, atTheMenu) << "two views, a rescan and the closing screen add nothing";
}

}  // namespace
