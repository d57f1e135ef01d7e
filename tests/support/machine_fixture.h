#pragma once
// A fresh machine for every test: virtual time, no display attached unless the test attaches one.
#include <gtest/gtest.h>

#include "platform/pc/pc.h"

namespace testing_support {

pc::Config VirtualConfig();
// VirtualConfig with the given SuperVGA family (0: none) and video memory.
pc::Config CardConfig(int svgaChipset, int videoMemoryKb);

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(VirtualConfig()); }
  void Reset(const pc::Config& config);
};

// A scratch directory removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // Writes a file (creating directories on the way) below the directory.
  void Write(const std::string& relative, const std::string& content) const;
  // The same content, then a hole up to size bytes (a sparse file: it costs no disk space).
  void WriteSparse(const std::string& relative, const std::string& content, uint64_t size) const;
  void MakeDir(const std::string& relative) const;

 private:
  std::string path_;
};

}  // namespace testing_support
