// Real-world names and contents: every corpus file is listed under a DOS name of its own and
// reads back through that name, as text up to its first 1Ah and in full as binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/dos/dos.h"
#include "platform/runtime/text_file.h"
#include "tests/support/host_path.h"
#include "tests/support/machine_fixture.h"

namespace {

using CorpusFilesTest = testing_support::MachineTest;

// A path that cannot be opened gives an empty string, not an error.
std::string HostBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(CorpusFilesTest, EveryFileListsUniquelyAndReadsBackThroughItsDosName) {
  const char* corpus = std::getenv("BRISEN_CORPUS");
  if (!corpus || !std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus";
  int checked = 0;
  for (const auto& folder : std::filesystem::directory_iterator(corpus)) {
    if (!folder.is_directory()) continue;
    // Each folder gets a machine of its own that starts in it, so the bare names used below
    // resolve there.
    pc::Config config = testing_support::VirtualConfig();
    config.hostStartDir = folder.path().string();
    Reset(config);

    size_t hostFiles = 0;
    // The bool adds 0 or 1, so subfolders leave the count alone.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) hostFiles += entry.is_regular_file();
    dos::FindData data;
    dos::SetDta(&data);
    std::set<std::string> names;
    // The set folds equal names together: two host files given one DOS name leave it smaller than
    // the host's count, and the size check below fails.
    for (uint16_t error = dos::FindFirst("*.*", 0x27); error == 0; error = dos::FindNext()) names.insert(data.name);
    EXPECT_EQ(names.size(), hostFiles) << folder.path();

    for (const std::string& name : names) {
      std::string host = testing_support::HostPath(name);
      ASSERT_FALSE(host.empty()) << name;
      std::string bytes = HostBytes(host);
      runtime::InputFile file;
      ASSERT_TRUE(file.Open(name)) << name;
      std::string text;
      while (!file.Eof()) text += char(file.ReadByte());
      // Without a 1Ah, find gives npos and substr keeps the whole content.
      EXPECT_EQ(text, bytes.substr(0, bytes.find('\x1A'))) << host;
      ASSERT_TRUE(file.Open(name));
      // One byte more than the file holds: a read that runs past the end shows in the count, and
      // an empty file still has a buffer to read into.
      std::string binary(bytes.size() + 1, '\0');
      EXPECT_EQ(file.ReadBinary(binary.data(), binary.size()), bytes.size()) << host;
      EXPECT_EQ(binary.substr(0, bytes.size()), bytes) << host;
      ++checked;
    }
  }
  // A corpus folder without files would otherwise pass with nothing compared.
  EXPECT_GT(checked, 0);
}

}  // namespace
