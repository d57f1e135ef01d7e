/*
 * Builds the machine configurations that the tests start from, puts the machine back to a known
 * state, and keeps scratch files in a directory of their own. CardConfig varies VirtualConfig,
 * which MachineTest's set-up passes to Reset before each test. TempDir makes its directory on
 * construction, and its writing methods take paths relative to it.
 */
#include "tests/support/machine_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/pc/host.h"

namespace testing_support {

pc::Config VirtualConfig() {
  pc::Config config;
  config.virtualTime = true;
  config.mouse = 0;
  return config;
}

pc::Config CardConfig(int svgaChipset, int videoMemoryKb) {
  pc::Config config = VirtualConfig();
  config.svgaChipset = svgaChipset;
  config.videoMemoryKb = videoMemoryKb;
  return config;
}

void MachineTest::Reset(const pc::Config& config) {
  // The display goes first, so that one attached by an earlier test does not stay with the new
  // machine.
  host::Attach(nullptr);
  pc::Reset(config);
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brisen-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern has to be a writable string.
  char* made = mkdtemp(pattern.data());
  if (!made) std::abort();
  path_ = made;
}

TempDir::~TempDir() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& relative, const std::string& content) const {
  std::filesystem::path p = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(p.parent_path());
  // The temporary stream closes at the end of this statement, so WriteSparse can resize the
  // finished file.
  std::ofstream(p, std::ios::binary) << content;
}

void TempDir::WriteSparse(const std::string& relative, const std::string& content, uint64_t size) const {
  Write(relative, content);
  std::filesystem::resize_file(std::filesystem::path(path_) / relative, size);
}

void TempDir::MakeDir(const std::string& relative) const {
  std::filesystem::create_directories(std::filesystem::path(path_) / relative);
}

}  // namespace testing_support
