#pragma once
// Opening a host path of any length: a path longer than the host's PATH_MAX (a folder nested
// deep below the start) is walked one folder at a time through directory descriptors.
#include <string>

namespace dos {

// open(2) with O_CLOEXEC added; -1 with errno set on failure.
int OpenHostPath(const std::string& path, int flags);

// The absolute path of a host folder with every link resolved (realpath(3) at any depth: "." is
// the process's own folder); "" with errno set when it cannot be found.
std::string RealHostPath(const std::string& path);

// Owns one host descriptor.
class HostFd {
 public:
  HostFd() = default;
  explicit HostFd(int fd) : fd_(fd) {}
  ~HostFd() { Reset(); }
  HostFd(HostFd&& other) noexcept : fd_(other.Release()) {}
  HostFd& operator=(HostFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = other.Release();
    }
    return *this;
  }
  int fd() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  int Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void Reset();

 private:
  int fd_ = -1;
};

}  // namespace dos
