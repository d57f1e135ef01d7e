/*
 * Writes shots into one folder so that a finished shot appears under its name in one step. Write
 * opens the folder on first use, lets the caller's function fill a temporary file there, and
 * renames that over the shot's name once it is closed. The folder stays open as fd_ until the
 * destructor, and file operations go through it rather than through the path.
 */
#include "platform/display/headless/detail/shot_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/display/common/quoted_text.h"

namespace headless {
namespace {

// Shot names never start with '.', so a temporary name can never be a shot's.
std::string TemporaryName(const std::string& name, int attempt) {
  return "." + name + "." + std::to_string(getpid()) + "-" + std::to_string(attempt);
}

constexpr int kTemporaryAttempts = 100;

}  // namespace

ShotFolder::~ShotFolder() {
  if (fd_ >= 0) close(fd_);
}

bool ShotFolder::Open(std::string& error) {
  if (fd_ >= 0) return true;
  std::error_code ignored;
  // A failure here is not lost: the open below then fails and reports the reason.
  std::filesystem::create_directories(path_, ignored);
  fd_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) error = "cannot open the shots folder " + display::Quoted(path_) + ": " + std::strerror(errno);
  return fd_ >= 0;
}

bool ShotFolder::Write(const std::string& name, const std::function<bool(std::FILE*)>& write, std::string& error) {
  std::string shown = (std::filesystem::path(path_) / name).string();
  auto fail = [&](const std::string& why) {
    error = "cannot write the shot " + display::Quoted(shown) + ": " + why;
    return false;
  };
  std::string folderError;
  if (!Open(folderError)) return fail(folderError);
  struct stat info;
  // AT_SYMLINK_NOFOLLOW looks at a link itself, so a link under the shot's name is refused even
  // when it leads to a regular file.
  if (fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode))
    return fail("it exists and is not a regular file");

  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < kTemporaryAttempts; ++attempt) {
    temporary = TemporaryName(name, attempt);
    // O_EXCL makes a taken name fail with EEXIST, which is the one error that moves on to the next
    // attempt.
    fd = openat(fd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fail(std::strerror(errno));
  }
  if (fd < 0) return fail(std::strerror(errno));
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    int reason = errno;
    close(fd);
    unlinkat(fd_, temporary.c_str(), 0);
    return fail(std::strerror(reason));
  }
  bool written = write(file);
  // fclose comes first in the expression so that the file is closed even when the writer failed;
  // it also flushes, so a full disk may show up only here.
  written = std::fclose(file) == 0 && written;
  if (!written || renameat(fd_, temporary.c_str(), fd_, name.c_str()) != 0) {
    // Saved before unlinkat, which may change errno.
    int reason = errno;
    unlinkat(fd_, temporary.c_str(), 0);
    return fail(written ? std::strerror(reason) : "the file could not be written in full");
  }
  return true;
}

}  // namespace headless
