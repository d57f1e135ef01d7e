// The direct-video operations: printing, saving and restoring cells, scrolling, shifting, the
// retrace-timed variants, the timed wait and the machine probes.
#include <functional>
#include <string>
#include <vector>

#include "platform/bios/video.h"
#include "platform/machine/cpu.h"
#include "platform/machine/memory.h"
#include "platform/time/clock.h"
#include "platform/vga/scan_position.h"
#include "tests/viewer/core/core_fixture.h"
#include "viewer/core/direct_video.h"

namespace core_test {
namespace {

using DirectVideo = CoreTest;

// Row and attribute carry the same number, so a moved cell shows where it came from twice over:
// row 2 is 'b' with attribute 2, row 25 is 'y' with attribute 25.
void FillRows(int16_t page = 0) {
  for (int row = 1; row <= 25; ++row)
    VidPrintAt(std::string(80, char('a' + row - 1)), int16_t(row), 1, int16_t(row), page, 1);
}

TEST_F(DirectVideo, PrintRunsOnIntoTheFollowingRows) {
  // Three of the 50 characters fit in columns 78 to 80 of row 3; the other 47 go on from column 1
  // of row 4.
  VidPrintAt(std::string(50, '#'), 3, 78, 0x1E, 0, 1);
  EXPECT_EQ(Cells(3, 77, 80), " ###");
  EXPECT_EQ(Cells(4, 1, 48), std::string(47, '#') + " ");
  EXPECT_EQ(screen::Attr(4, 47), 0x1E);
  VidPrintAt("", 1, 1, 0x70, 0, 1);
  EXPECT_EQ(screen::Attr(1, 1), 7);
  VidPrintAt("page2", 25, 76, 0x4F, 2, 1);
  EXPECT_EQ(Cells(25, 76, 80, 2), "page2");
  EXPECT_EQ(Cells(25, 76, 80, 0), "     ");
}

TEST_F(DirectVideo, PrintStopsAtTheEndOfTextMemory) {
  std::string before = MemoryOutsideVideo();
  VidPrintAt(std::string(40000, '@'), 25, 1, 7, 7, 1);
  // Row 0 lies one row before text memory: the first 80 characters must be dropped, and the last
  // 20 land in columns 1 to 20 of row 1.
  VidPrintAt(std::string(100, '@'), 0, 1, 7, 0, 1);
  EXPECT_EQ(MemoryOutsideVideo(), before);
  EXPECT_EQ(*mem::Ram(0xB8000 + 0x8000 - 2), '@');
  EXPECT_EQ(Cells(1, 1, 21), std::string(20, '@') + " ");
}

TEST_F(DirectVideo, TransparentPrintSkipsBlanks) {
  FillRows();
  // A skipped blank leaves the whole cell alone, so the two middle cells keep both their 'b' and
  // attribute 2.
  VidPrintTransparent("A  B", 2, 1, 0x70, 0, 1);
  EXPECT_EQ(Cells(2, 1, 5), "AbbBb");
  EXPECT_EQ(screen::Attr(2, 1), 0x70);
  EXPECT_EQ(screen::Attr(2, 2), 2);
}

TEST_F(DirectVideo, RectanglesAndPagesAreCopiedAsCells) {
  FillRows(1);
  // Three rows of four cells, two bytes each with the character first, so the second saved row
  // starts at rect[8].
  uint8_t rect[2 * 3 * 4];
  VidSaveRect(rect, 2, 5, 4, 8, 1, 1);
  EXPECT_EQ(rect[0], 'b');
  EXPECT_EQ(rect[1], 2);
  EXPECT_EQ(rect[2 * 4], 'c');
  VidRestoreRect(rect, 10, 1, 12, 4, 0, 1);
  EXPECT_EQ(Cells(10, 1, 5), "bbbb ");
  EXPECT_EQ(Cells(12, 1, 5), "dddd ");
  EXPECT_EQ(screen::Attr(12, 4), 4);

  // A page is 2000 cells; the extra element at the end shows that the copy stops there.
  std::vector<int16_t> page(2001, 0);
  VidSavePage(page.data(), 1, 1);
  // Each word has the attribute in its high byte: 0x0161 is 'a' with attribute 1, and 0x1979 is
  // 'y' with attribute 25.
  EXPECT_EQ(page[0], 0x0161);
  EXPECT_EQ(page[1999], 0x1979);
  EXPECT_EQ(page[2000], 0);
}

// Display-blanking starts (input status bit 0 rising) after `from`, up to and including `to`.
int BlankingStartsBetween(timing::Micros from, timing::Micros to) {
  namespace scan = vga::scan_position;
  int starts = 0;
  // Blanking already under way at `from` is taken as the starting state, so only a later rise
  // counts.
  bool blanked = scan::StatusAt(from) & scan::kDisplayBlanked;
  for (timing::Micros t = scan::NextStatusChange(from); t <= to; t = scan::NextStatusChange(t)) {
    bool now = scan::StatusAt(t) & scan::kDisplayBlanked;
    if (now && !blanked) ++starts;
    blanked = now;
  }
  return starts;
}

TEST_F(DirectVideo, RetraceTimedCopiesWaitForOneBlankingStartPerCellTouched) {
  uint8_t rect[8];
  std::vector<int16_t> page(2000);
  // The order matters: "slow" printed on row 1 is what the rectangle save picks up, the restore
  // puts on row 2 and the page save finds in its first cell. The transparent print touches only
  // its two letters, hence 2 starts for four characters.
  const struct {
    const char* name;
    std::function<void()> copy;
    int starts;
  } cases[] = {
      {"print", [] { VidPrintAt("slow", 1, 1, 0x1F, 0, 0); }, 4},
      {"print fast", [] { VidPrintAt("fast", 3, 1, 0x1F, 0, 1); }, 0},
      {"transparent", [] { VidPrintTransparent("A  B", 4, 1, 0x1F, 0, 0); }, 2},
      {"save rect", [&] { VidSaveRect(rect, 1, 1, 1, 4, 0, 0); }, 4},
      {"restore rect", [&] { VidRestoreRect(rect, 2, 1, 2, 4, 0, 0); }, 4},
      {"save page", [&] { VidSavePage(page.data(), 0, 0); }, 2000},
  };
  for (const auto& c : cases) {
    timing::Micros start = timing::Now();
    c.copy();
    EXPECT_EQ(BlankingStartsBetween(start, timing::Now()), c.starts) << c.name;
    // Checked after each copy, because one that returned with interrupts disabled would affect
    // whatever runs next.
    EXPECT_TRUE(cpu::InterruptsEnabled()) << c.name;
  }
  EXPECT_EQ(Cells(1, 1, 4), "slow");
  EXPECT_EQ(Cells(2, 1, 4), "slow");
  EXPECT_EQ(screen::Attr(2, 4), 0x1F);
  EXPECT_EQ(Cells(4, 1, 4), "A  B");
  EXPECT_EQ(page[0], 0x1F73);

  pc::Config mono = testing_support::VirtualConfig();
  mono.monochromeCard = true;
  Reset(mono);
  timing::Micros start = timing::Now();
  // The last argument still asks for the retrace-timed copy, yet the virtual clock must not
  // advance.
  VidSavePage(page.data(), 0, 0);
  EXPECT_EQ(timing::Now(), start) << "a monochrome page is always copied at once";
}

TEST_F(DirectVideo, ScrollsTakeTheFillFromTheTopLeftCell) {
  FillRows();
  VidScrollUp(1, 1, 25, 80, 1);
  EXPECT_EQ(screen::Row(1), std::string(80, 'b'));
  EXPECT_EQ(screen::Row(25), std::string(80, ' '));
  EXPECT_EQ(screen::Attr(25, 1), 1);
  // After the first scroll row 5 holds 'f' with attribute 6 and row 6 holds 'g'. Only columns 10
  // to 20 move, so column 9 keeps its 'g', and the blanked row 5 takes attribute 6 from its top
  // left cell.
  VidScrollDown(5, 10, 6, 20, 1);
  EXPECT_EQ(Cells(6, 9, 11), "gff");
  EXPECT_EQ(Cells(5, 9, 11), "f  ");
  EXPECT_EQ(screen::Attr(5, 10), 6);
  bios::CursorInfo cursor = bios::GetCursor(0);
  // The BIOS counts from 0 and Position from 1, hence the additions.
  EXPECT_EQ((Position{cursor.col + 1, cursor.row + 1}), (Position{10, 5})) << "the fill is read under the BIOS cursor";
  // Scrolling by the full height of the window leaves nothing but blanks.
  VidScrollUp(1, 1, 25, 80, 25);
  EXPECT_EQ(screen::Row(1), std::string(80, ' '));
  EXPECT_EQ(screen::Row(24), std::string(80, ' '));
}

TEST_F(DirectVideo, ShiftsMoveCellsAndBlankTheCharactersLeftBehind) {
  FillRows();
  VidPrintAt("0123456789", 1, 1, 0x1F, 0, 1);
  // Columns 4 to 10 move to 1 to 7, and the three cells left at the end become blank but keep
  // attribute 0x1F. Column 11 lies outside the rectangle and keeps its 'a'.
  VidShiftLeft(1, 1, 1, 10, 3);
  EXPECT_EQ(Cells(1, 1, 11), "3456789   a");
  EXPECT_EQ(screen::Attr(1, 10), 0x1F);
  VidShiftRight(1, 1, 1, 10, 2);
  EXPECT_EQ(Cells(1, 1, 11), "  3456789 a");
  // A count of 0 blanks every character in the rectangle rather than moving nothing; the
  // attributes stay.
  VidShiftLeft(2, 1, 3, 80, 0);
  EXPECT_EQ(screen::Row(2), std::string(80, ' '));
  EXPECT_EQ(screen::Row(3), std::string(80, ' '));
  EXPECT_EQ(screen::Attr(3, 40), 3);
  // A count above the width of ten columns also blanks the whole rectangle, and column 70 just
  // outside it is untouched.
  VidShiftRight(4, 71, 4, 80, 99);
  EXPECT_EQ(Cells(4, 70, 80), "d" + std::string(10, ' '));
}

TEST_F(DirectVideo, WaitRetracesSleepsOneGroupMoreThanAsked) {
  // A group is 25 scan lines. Zero and negative counts return at once, while 1 waits 2 groups, or
  // 50 lines.
  const struct {
    int16_t n;
    int64_t groups;
  } cases[] = {{0, 0}, {-3, 0}, {1, 2}, {10, 11}, {1000, 1001}};
  for (const auto& c : cases) {
    timing::Micros start = timing::Now();
    WaitRetraces(c.n);
    EXPECT_EQ(timing::Now() - start, timing::LinesToMicros(25 * c.groups)) << c.n;
  }
}

TEST_F(DirectVideo, MachineProbes) {
  EXPECT_TRUE(VidIsVga());
  for (int cpuClass : {86, 286, 386, 486}) {
    pc::Config config = testing_support::VirtualConfig();
    config.cpuClass = cpuClass;
    Reset(config);
    EXPECT_EQ(DetectCpu(), cpuClass);
  }
  pc::Config mono = testing_support::VirtualConfig();
  mono.monochromeCard = true;
  Reset(mono);
  EXPECT_FALSE(VidIsVga());
  // On the monochrome card the page number has no effect: page 3 is asked for, but the text lands
  // at the very start of 0xB0000.
  VidPrintAt("mono", 1, 1, 7, 3, 1);
  EXPECT_EQ(*mem::Ram(0xB0000), 'm');
}

}  // namespace
}  // namespace core_test
