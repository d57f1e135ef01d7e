#pragma once
// The folder the shots go to, opened once (created when missing). Files are made inside it
// without following links: a shot is written under a temporary name and renamed over its final
// name, so a link planted in the folder is replaced, never written through, and a name held by
// anything but a regular file is refused.
#include <cstdio>
#include <functional>
#include <string>

namespace headless {

class ShotFolder {
 public:
  explicit ShotFolder(std::string path) : path_(std::move(path)) {}
  ~ShotFolder();
  ShotFolder(const ShotFolder&) = delete;
  ShotFolder& operator=(const ShotFolder&) = delete;

  // Writes the file `name` through write (false from it: the file is not kept). On failure
  // returns false with the reason in error, a full sentence that names the file.
  bool Write(const std::string& name, const std::function<bool(std::FILE*)>& write, std::string& error);

 private:
  bool Open(std::string& error);
  std::string path_;
  int fd_ = -1;
};

}  // namespace headless
