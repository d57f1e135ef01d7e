#pragma once
// A DOS drive whose current directory is a scratch directory with every kind of host entry: plain
// and mixed-case 8.3 names, long and dotted names, hidden files and directories, links, and the
// special files DOS must never see (a FIFO, a socket, a dangling link).
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/machine_fixture.h"

namespace dos_testing {

struct Found {
  std::string name;
  uint8_t attribute;
};

// In a child process (a death test): goes on as an ordinary user (nobody), since file modes do not stop root.
void AsAnOrdinaryUser();

class DosTest : public testing_support::MachineTest {
 protected:
  void SetUp() override;
  std::string HostFile(const std::string& relative) const { return dir_.path() + "/" + relative; }
  // Every entry a find first/next run returns, in order.
  static std::vector<Found> Scan(const std::string& mask, uint16_t attributes);
  static std::vector<std::string> Names(const std::vector<Found>& found);

  testing_support::TempDir dir_;
};

}  // namespace dos_testing
