#pragma once
// A fresh machine with the viewer's screen set up as start-up leaves it: the shown page, window
// rows 1-24, the interpreter at rest, no output delay.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"

namespace core_test {

class CoreTest : public testing_support::MachineTest {
 protected:
  void SetUp() override { Fresh(); }
  // Starts again on a fresh machine: for each case of a table.
  void Fresh();
};

struct Position {
  int col, row;
  bool operator==(const Position&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Position& p) {
  return out << "(" << p.col << ", " << p.row << ")";
}
Position Cursor();
// The cursor report a peer would get for ESC [ n: ESC [ rr ; cc R, the last two digits of each
// with a leading zero below 10. The viewer has no such peer and composes none.
std::string ReportCursor();

// The characters of columns first..last of a row.
std::string Cells(int row, int first, int last, int page = -1);

// RAM outside the colour text memory, the BIOS data area and the graphics window: what no
// interpreter output may change.
std::string MemoryOutsideVideo();

// Every regular file below the corpus folder (empty when there is none).
std::vector<std::string> CorpusFiles();
std::string ReadFile(const std::string& path);

}  // namespace core_test
