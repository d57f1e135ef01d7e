// The whole viewer: tagging two files in the file menu, Enter, both viewed in turn, and the menu back.
#include <gtest/gtest.h>

#include <string>

#include "tests/viewer/viewing/viewing_run.h"
#include "viewer/core/startup.h"

namespace viewing_test {
namespace {

TEST(ProgramView, EnterViewsTheTaggedFilesAndBringsTheMenuBack) {
  ViewingRun run;
  run.File("A.ANS", "AAAAAAAAAA\r\n");
  run.File("B.ANS", "\x1b[1;32mBBBBBBBB\r\n");
  run.File("C.ANS", "CCCCCCCC\r\n");
  // The list: .\ and ..\ first, then A, B, C. Space tags and moves down, so the cursor ends on C.
  int status = run.Run(
      "wait 5\nkey Down\nwait 0.5\nkey Down\nwait 0.5\nkey Space\nwait 0.5\nkey Space\nwait 1\nshot tagged\n"
      "key Enter\nwait 3\nshot first\nkey Enter\nwait 3\nshot second\nkey Enter\nwait 3\nshot menu\nkey Esc\n",
      [] { StartUp(); });
  EXPECT_EQ(status, 0);
  const char kTagMark = '\x91';
  EXPECT_EQ(run.Text("tagged").Row(22).substr(1, 6), std::string(1, kTagMark) + "A.ANS");
  EXPECT_EQ(run.Text("tagged").Row(23).substr(1, 6), std::string(1, kTagMark) + "B.ANS");
  EXPECT_EQ(run.Text("first").Row(1).substr(0, 10), "AAAAAAAAAA");
  EXPECT_EQ(run.Text("second").Row(1).substr(0, 8), "BBBBBBBB");
  EXPECT_EQ(run.Text("second").Attr(1, 1), 0x0A);
  TextShot menu = run.Text("menu");
  for (int row : {22, 23, 24}) EXPECT_EQ(menu.Row(row)[1], ' ') << "no tag left on row " << row;
  EXPECT_EQ(menu.Row(24).substr(2, 5), "C.ANS");
}

}  // namespace
}  // namespace viewing_test
