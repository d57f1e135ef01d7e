/*
 * Checks which multitasker the program believes it runs under, and what it says about it. The
 * first test configures the simulated machine to behave like each kind in turn, then follows
 * detection through to the line on the screen. The second hooks single interrupts to give unusual
 * answers and looks only at the kind and version found. Both rebuild the machine for each case, as
 * the result is kept in globals.
 */
#include "modloader/multitasker.h"

#include <gtest/gtest.h>

#include "modloader/console.h"
#include "modloader/marker_lines.h"
#include "modloader/start_values.h"
#include "platform/machine/interrupts.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"

namespace {

class MultitaskerTest : public testing_support::MachineTest {
 protected:
  // Returns the first screen row, without trailing blanks, as the program writes it under the
  // given multitasker. Detection must run before the report, which prints what detection stored,
  // and the screen is cleared so that the line lands on row 1.
  std::string Report(int kind, uint16_t version) {
    pc::Config config = testing_support::VirtualConfig();
    config.multitasker = kind;
    config.multitaskerVersion = version;
    Reset(config);
    SetModloaderStartValues();
    console::Start();
    console::ClearScreen();
    DetectMultitasker();
    StartSupport();
    ReportMultitasker();
    std::string row = screen::Row(1);
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
};

// A version word holds the major number in its high byte and the minor in its low one: 021Ah is 2
// and 26, printed as v2.26, while 0201h gives v2.1 without padding. DESQview 2.25 (0219h) is found
// as kind 2 with version 0, so it gets the line naming several products.
TEST_F(MultitaskerTest, EachKindIsFoundByItsInterfaceAndReported) {
  struct Case {
    int kind;         // what the PC runs under
    uint16_t version;
    int found;
    uint16_t reported;
    const char* line;
  } cases[] = {
      {0, 0, 0, 0, ""},
      {1, 0x021A, 1, 0x021A, "\xfe DESQview v2.26 Detected"},
      {1, 0x0219, 2, 0, "\xfe TaskView, DESQview 2.00-2.25, OmniView, or Compatible Detected"},
      {2, 0x0101, 2, 0x0101, "\xfe TopView v1.1 Detected"},
      {2, 0x000A, 2, 0x000A, "\xfe TopView v0.10 Detected"},
      {3, 0x0201, 3, 0x0201, "\xfe OS/2 v2.1 Detected"},
      {4, 0x030A, 4, 0x030A, "\xfe Windows v3.10 (Enhanced Mode) Detected"},
      {5, 0, 5, 0, "\xfe DoubleDOS Detected"},
      {6, 0, 6, 0, "\xfe Windows 2.xx or 3.x (Standard Mode) Detected"},
      {7, 0, 7, 0, "\xfe DOS 5.0 Task Switcher or Compatible Detected"},
      {8, 0, 8, 0, "\xfe MultiDos Plus Detected"},
      {9, 0x0203, 9, 0x0203, "\xfe VMiX v2.3 Detected"},
      {10, 0, 10, 0, "\xfe Windows NT Detected"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Report(c.kind, c.version), c.line) << "kind " << c.kind;
    EXPECT_EQ(multitaskerKind, c.found) << "kind " << c.kind;
    EXPECT_EQ(MultitaskerVersion(), c.reported) << "kind " << c.kind;
    if (c.found) {
      // The text starts in column 3, after the marker and a blank, and has its own colour.
      EXPECT_EQ(screen::Attr(1, 3), 9);
    }
  }
}

TEST_F(MultitaskerTest, TheEarlierTestsWinAndOddAnswersAreNoMultitasker) {
  // Windows in enhanced mode answering AL 80h or FFh is no Windows; TopView answering BX 1 has no version.
  struct Case {
    uint8_t vector;
    uint16_t ax, bx;
    int found;
  } cases[] = {
      {0x2F, 0x0080, 0, 0}, {0x2F, 0x00FF, 0, 0}, {0x2F, 0x0001, 0, 0}, {0x2F, 0x0A03, 0, 4},
      {0x15, 0x1022, 1, 2},
  };
  for (const Case& c : cases) {
    Reset(testing_support::VirtualConfig());
    // The case is captured by value, because the hook stays installed on the machine beyond this
    // statement.
    interrupts::Hook(c.vector, [c](interrupts::Registers& r) {
      // Only the one question under test is answered. Other functions of the interrupt leave the
      // registers alone, which the detection has to take as "not present".
      if (r.ax == (c.vector == 0x2F ? 0x1600 : 0x1022)) {
        r.ax = c.vector == 0x2F ? c.ax : r.ax;
        // A 0 in the table means that BX comes back unchanged.
        r.bx = c.bx ? c.bx : r.bx;
      }
    });
    DetectMultitasker();
    EXPECT_EQ(multitaskerKind, c.found) << std::hex << c.ax;
    if (c.found == 2) {
      EXPECT_EQ(MultitaskerVersion(), 0);
    }
  }
}

}  // namespace
