// Pieces drawn as the viewer's 25-line view draws them, with the rows it scrolls away.
#include "render/piece_render.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "render/png_picture.h"
#include "tests/platform/vga/png_file.h"
#include "tests/support/pack_builder.h"
#include "tests/viewer/viewing/viewing_run.h"
#include "viewer/viewing/view_piece.h"

namespace render {
namespace {

using testing_support::TempDir;
using viewing_test::Lines;

// Each cell is two bytes, the character at the even offset and its attribute at the odd one, so
// stepping by two picks out the characters alone.
std::string RowText(const CellPicture& picture, int row) {
  std::string text;
  for (int column = 0; column < kColumns; ++column) text += char(picture.Row(row)[column * 2]);
  return text;
}

// The text may be at most 80 characters: a longer one would make the unsigned subtraction wrap to
// a huge count. The padding lets a comparison cover the whole row, so leftovers to the right of
// the text fail too.
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

std::string Numbered(int i) {
  std::string digits = std::to_string(i);
  return "Line " + std::string(5 - std::min<size_t>(digits.size(), 5), '0') + digits;
}

// The viewer's 25-line view (scroll-back off) of one file, shot once it has been drawn.
struct ViewerShot {
  viewing_test::ViewingRun run;
  // The name "view" given to the shot in this script is the key by which tests fetch it later, as
  // pixels through ShotPath or as text through Text. Path() names the very file the viewer showed,
  // so both sides of a comparison read the same bytes.
  explicit ViewerShot(const std::string& art) {
    run.File("PIECE.ANS", art);
    run.Run("wait 60\nshot view\n", [] {
      viewing_test::PrepareViewer({"PIECE.ANS"}, viewing_test::kMode25);
      viewing_test::ViewAsTheBatchLoopDoes("PIECE.ANS");
    });
  }
  std::string Path() const { return run.ArtDir() + "/PIECE.ANS"; }
};

PieceResult Render(const std::string& path, CellPicture& picture, PieceOptions options = {}) {
  return RenderPiece(path, options, picture);
}

// Draws the same art twice, once through the viewer and once through RenderPiece and WritePng, and
// compares the decoded pixels. The 21 lines of art fit on the screen, so nothing scrolls and the
// picture must be exactly 24 rows.
TEST(PieceRenderTest, OneScreenIsPixelForPixelTheViewersShotOfRows1To24) {
  // Colours, bright, line graphics whose 9th dot repeats, shades and blocks; the cursor's cell
  // (the BIOS's home, as the view leaves it) black on black so that its blink cannot show.
  std::string art = "\x1b[0;30;40m \x1b[1;33;44m BRISEN \x1b[0;36m\xC4\xC4\xC5\xC4\xDA\xBF\xB3\xB0\xB1\xB2\xDB";
  // Lines counts from 1. Stepping the background by 3 modulo 8 visits all eight colours against a
  // foreground that steps by 1; row 3, for example, gets 33 on 41, and as an odd row it is bright
  // as well.
  art += "\r\n" + Lines(20, [](int i) {
           return "\x1b[0;" + std::to_string(30 + i % 8) + ";" + std::to_string(40 + (i * 3) % 8) + "m" +
                  (i % 2 ? "\x1b[1m" : "") + "row " + std::to_string(i) + " \xCD\xCD\xCB\xCD\xDF\xDC";
         });
  ViewerShot viewer(art);
  vga::Frame shot;
  ASSERT_TRUE(testing_support::ReadPng(viewer.run.ShotPath("view"), shot));

  CellPicture picture;
  ASSERT_EQ(Render(viewer.Path(), picture).outcome, PieceOutcome::Drawn);
  ASSERT_EQ(picture.Rows(), 24);
  TempDir out;
  std::string png = out.path() + "/piece.png";
  FILE* file = std::fopen(png.c_str(), "wb");
  ASSERT_TRUE(WritePng(picture, Drawing{}, file));
  // Closing flushes what is still buffered; without it ReadPng could meet a truncated file.
  std::fclose(file);
  vga::Frame made;
  ASSERT_TRUE(testing_support::ReadPng(png, made));

  // The widths must agree before the bytes are compared, because the comparison runs over one flat
  // array and a different width would shift each line after the first.
  ASSERT_EQ(made.width, shot.width);
  ASSERT_EQ(made.height, 24 * 16);
  // Four bytes a pixel over 24 rows of 16 lines, 384 lines in all. The bound stops the comparison
  // at the end of the picture, which has no row 25 to set against the shot's.
  size_t bytes = size_t(made.width) * 4 * 24 * 16;
  EXPECT_TRUE(std::equal(made.rgba.begin(), made.rgba.begin() + ptrdiff_t(bytes), shot.rgba.begin()));
}

TEST(PieceRenderTest, ATallPieceKeepsTheRowsTheViewScrolledAwayThenItsLastScreen) {
  ViewerShot viewer(Lines(100, Numbered));
  viewing_test::TextShot screen = viewer.run.Text("view");

  CellPicture picture;
  ASSERT_EQ(Render(viewer.Path(), picture).outcome, PieceOutcome::Drawn);
  // 100 lines and the line end after the last: 77 rows scrolled away, then 24 on the screen.
  ASSERT_EQ(picture.Rows(), 77 + 24);
  for (int row = 0; row < 77; ++row) ASSERT_EQ(RowText(picture, row), Padded(Numbered(row + 1))) << row;
  // Screen rows count from 1, so screen row 1 is picture row 77, the first after the scrolled
  // ones. Attributes sit at column * 2 - 1: byte 1 for column 1 and byte 159 for column 80.
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(RowText(picture, 76 + row), screen.Row(row)) << row;
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(picture.Row(76 + row)[column * 2 - 1], screen.Attr(row, column)) << row << "," << column;
  }
}

TEST(PieceRenderTest, RowsAClearWipesAreNotKept) {
  TempDir dir;
  dir.Write("wiped.ans", Lines(30, Numbered) + "\f" + Lines(2, [](int i) { return "After " + std::to_string(i); }));
  CellPicture picture;
  ASSERT_EQ(Render(dir.path() + "/wiped.ans", picture).outcome, PieceOutcome::Drawn);
  // Lines 1-7 scrolled away; 8-30 were on the screen the form feed cleared.
  ASSERT_EQ(picture.Rows(), 7 + 24);
  // Rows 6 and 7 are the two sides of the seam: the last row that scrolled away is followed
  // directly by the first row written after the clear, with none of the wiped lines between them.
  EXPECT_EQ(RowText(picture, 6), Padded(Numbered(7)));
  EXPECT_EQ(RowText(picture, 7), Padded("After 1"));
  EXPECT_EQ(RowText(picture, 8), Padded("After 2"));
}

TEST(PieceRenderTest, FiftyLineViewAndScreenOnly) {
  TempDir dir;
  dir.Write("tall.ans", Lines(100, Numbered));
  struct Case {
    PieceOptions options;
    int rows, cellHeight, firstLine;  // firstLine: the line on the picture's first row
  } cases[] = {
      {{50, false}, 52 + 49, 8, 1},
      {{25, true}, 24, 16, 78},
      {{50, true}, 49, 8, 53},
  };
  for (const Case& c : cases) {
    CellPicture picture;
    ASSERT_EQ(Render(dir.path() + "/tall.ans", picture, c.options).outcome, PieceOutcome::Drawn);
    EXPECT_EQ(picture.Rows(), c.rows) << c.options.rows << c.options.screenOnly;
    EXPECT_EQ(picture.cellHeight, c.cellHeight);
    EXPECT_EQ(RowText(picture, 0), Padded(Numbered(c.firstLine)));
    EXPECT_EQ(RowText(picture, picture.Rows() - 2), Padded(Numbered(100)));
  }
}

TEST(PieceRenderTest, APieceTallerThanTheLimitIsCutWithItsRowsStillJoined) {
  TempDir dir;
  dir.Write("huge.ans", Lines(kMaxPictureRows + 500, Numbered));
  CellPicture picture;
  EXPECT_EQ(Render(dir.path() + "/huge.ans", picture).outcome, PieceOutcome::Cut);
  ASSERT_EQ(picture.Rows(), kMaxPictureRows);
  // Row r must hold line r + 1 all the way down. The samples include the start of the last 24
  // rows, where a last screen joined on after the cut would show up as a jump in the numbers.
  for (int row : {0, kMaxPictureRows / 2, kMaxPictureRows - 24, kMaxPictureRows - 1})
    EXPECT_EQ(RowText(picture, row), Padded(Numbered(row + 1))) << row;
}

// A file whose only CR is in its final CR LF reads as the viewer reads it: its LFs end lines.
TEST(PieceRenderTest, AFinalCrLfLeavesAPieceWithoutOtherCrsLfOnly) {
  TempDir dir;
  dir.Write("advert.ans", "AB\nCD\nEF\r\n");
  CellPicture picture;
  ASSERT_EQ(Render(dir.path() + "/advert.ans", picture).outcome, PieceOutcome::Drawn);
  for (int row = 0; const char* text : {"AB", "CD", "EF"}) EXPECT_EQ(RowText(picture, row++), Padded(text));
}

// A line that never ends (4 GiB of NULs, no CR, behind a first line) is given up on where the view
// would read the keys again, cut with the lines before it kept; a long line within that bound is
// drawn.
TEST(PieceRenderTest, ALineLongerThanTheViewReadsAtATimeCutsThePiece) {
  TempDir dir;
  dir.WriteSparse("endless.ans", "first\n", (uint64_t(1) << 32) - 1);
  dir.Write("long.ans", "first\r\n" + std::string(kLinePartBytes + 1, 'x') + "\r\n");
  dir.Write("within.ans", "first\r\n" + std::string(kLinePartBytes - 2, 'x') + "\r\n");
  struct Case {
    const char* name;
    PieceOutcome outcome;
  };
  for (const Case& c : {Case{"endless.ans", PieceOutcome::Cut}, Case{"long.ans", PieceOutcome::Cut},
                        Case{"within.ans", PieceOutcome::Drawn}}) {
    CellPicture picture;
    PieceResult result = Render(dir.path() + "/" + c.name, picture);
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(result.why.empty(), c.outcome == PieceOutcome::Drawn) << c.name;
    EXPECT_EQ(RowText(picture, 0), Padded("first")) << c.name;
  }
}

TEST(PieceRenderTest, WhatIsNotArtOrCannotBeReadIsToldWithoutDrawing) {
  TempDir dir;
  // The length is given because the literal holds a NUL, at which the plain string constructor
  // would stop.
  dir.Write("pic.ans", std::string("GIF87a\x10\x00", 8));
  dir.Write("shot.ans", "\x89PNG\r\n\x1a\n....");
  dir.MakeDir("folder.ans");
  std::string fifo = dir.path() + "/pipe.ans";
  // Opening a pipe for reading normally waits for a writer, and this one has none, so a renderer
  // that simply opened it would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(dir.path() + "/gone", dir.path() + "/dangling.ans");
  struct Case {
    const char* name;
    PieceOutcome outcome;
    const char* why;
  } cases[] = {
      {"pic.ans", PieceOutcome::NotArt, "a GIF picture"},
      {"shot.ans", PieceOutcome::NotArt, "a PNG picture"},
      {"missing.ans", PieceOutcome::Unreadable, "No such file or directory"},
      {"dangling.ans", PieceOutcome::Unreadable, "No such file or directory"},
      {"folder.ans", PieceOutcome::Unreadable, "a folder"},
      {"pipe.ans", PieceOutcome::Unreadable, "not a regular file"},
  };
  for (const Case& c : cases) {
    CellPicture picture;
    PieceResult result = Render(dir.path() + "/" + c.name, picture);
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(result.why, c.why) << c.name;
    // A refused piece must leave the picture without rows, not with a blank screen that could pass
    // for an empty file.
    EXPECT_EQ(picture.Rows(), 0) << c.name;
  }
}

// Bytes in memory are drawn as the file of them is: what is not art, the LF-only rule, the rows
// scrolled away, the cut at an overlong line.
TEST(PieceRenderTest, BytesInMemoryAreDrawnAsTheFileOfThem) {
  TempDir dir;
  const std::string contents[] = {
      "plain\x1b[1;31m red",
      "AB\nCD\nEF\r\n",
      Lines(60, [](int i) { return Numbered(i); }),
      std::string("GIF87a\x10\x00", 8),
      "first\r\n" + std::string(kLinePartBytes + 1, 'x') + "\r\n",
      "",
  };
  auto nameOf = [&](const std::string& content) { return "piece" + std::to_string(&content - contents) + ".ans"; };
  for (const std::string& content : contents) dir.Write(nameOf(content), content);
  for (const std::string& content : contents) {
    std::string name = nameOf(content);
    for (PieceOptions options : {PieceOptions{}, PieceOptions{50, true}}) {
      CellPicture fromFile, fromMemory;
      PieceResult file = Render(dir.path() + "/" + name, fromFile, options);
      PieceResult memory = RenderBytes(std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()),
                                       options, fromMemory);
      EXPECT_EQ(memory.outcome, file.outcome) << name;
      EXPECT_EQ(memory.why, file.why) << name;
      EXPECT_EQ(fromMemory.cells, fromFile.cells) << name;
      EXPECT_EQ(fromMemory.cellHeight, fromFile.cellHeight) << name;
    }
  }
}

TEST(PieceRenderTest, OddNamesLinksAndEmptyFilesAreDrawn) {
  TempDir dir;
  dir.Write("a long name with blanks.ans", "long");
  dir.Write("Case.ans", "upper");
  // The two names differ only in case and hold different texts, so a lookup that ignored case
  // would draw the wrong one. This needs a file system that tells them apart.
  dir.Write("case.ANS", "lower");
  dir.Write("empty.ans", "");
  // The byte 1A ends the text at once, so nothing of "hidden" may appear and the expected first
  // row is blank.
  dir.Write("eof.ans", "\x1ahidden");
  dir.MakeDir("real/sub");
  dir.Write("real/inner.ans", "inner");
  // The link leads to real/sub, so "linked/../inner.ans" is real/inner.ans when the file system
  // resolves it. Shortening the path as text would give inner.ans in the top folder, which does
  // not exist.
  std::filesystem::create_directory_symlink(dir.path() + "/real/sub", dir.path() + "/linked");
  std::filesystem::create_symlink(dir.path() + "/Case.ans", dir.path() + "/link.ans");
  struct Case {
    const char* name;
    const char* firstRow;
  } cases[] = {{"a long name with blanks.ans", "long"}, {"Case.ans", "upper"}, {"case.ANS", "lower"},
               {"empty.ans", ""}, {"eof.ans", ""}, {"linked/../inner.ans", "inner"}, {"link.ans", "upper"}};
  for (const Case& c : cases) {
    CellPicture picture;
    ASSERT_EQ(Render(dir.path() + "/" + c.name, picture).outcome, PieceOutcome::Drawn) << c.name;
    EXPECT_EQ(picture.Rows(), 24);
    EXPECT_EQ(RowText(picture, 0), Padded(c.firstRow)) << c.name;
  }
}

// Draws second.ans after two different predecessors, one hostile and from its own folder, one
// plain and from another folder. Cells, cell height and glyphs must come out the same.
TEST(PieceRenderTest, APieceStartsAsTheViewStartsItWhateverCameBeforeInItsFolder) {
  // The first piece leaves blink on, insert mode on, the 50-line view and an Avatar command open.
  TempDir dir, elsewhere;
  dir.Write("first.ans", "\x1b[5;44m\x16\x09X\x16");
  dir.Write("second.ans", "plain\r\n\x1b[1mbright");
  elsewhere.Write("other.ans", "other");
  CellPicture after, fresh;
  Render(dir.path() + "/first.ans", after, {50, false});
  // The picture object is reused on purpose, so anything the first piece left in it, and not only
  // in the machine, would show as well.
  ASSERT_EQ(Render(dir.path() + "/second.ans", after).outcome, PieceOutcome::Drawn);
  Render(elsewhere.path() + "/other.ans", fresh);
  ASSERT_EQ(Render(dir.path() + "/second.ans", fresh).outcome, PieceOutcome::Drawn);
  EXPECT_EQ(after.cells, fresh.cells);
  // The 50-line view uses cells 8 lines high; 16 shows that the second piece went back to the
  // 25-line font.
  EXPECT_EQ(after.cellHeight, 16);
  EXPECT_EQ(std::memcmp(after.glyphs, fresh.glyphs, sizeof after.glyphs), 0);
}

// The batch starts the largest files first; a member's size is the pack's to tell.
TEST(PieceRenderTest, AMembersSizeIsTheOnePackListsForItWhereverItLies) {
  TempDir dir;
  using testing_support::PackBytes;
  dir.Write("Pack.zip", PackBytes({{"SMALL.ANS", "tiny\r\n"},
                                    {"Dir/BIG.ANS", std::string(5000, 'B'), true},
                                    {"Inner.zip", PackBytes({{"DEEP.ANS", std::string(1234, 'D')}})}}));
  struct Case {
    const char* inner;
    uint32_t size;
  } cases[] = {{"SMALL.ANS", 6}, {"Dir/BIG.ANS", 5000}, {"Inner.zip/DEEP.ANS", 1234}};
  for (const Case& c : cases) {
    std::string why;
    auto found = LookUpInPack({dir.path() + "/Pack.zip", c.inner}, why);
    ASSERT_TRUE(found) << c.inner << ": " << why;
    EXPECT_EQ(MemberSizeAt(found->location), c.size) << c.inner;
  }
}

// Every real-world ANSI and Avatar file is drawn to its end without a fault (the sanitizer
// build runs this too) and gives a whole picture.
TEST(PieceRenderTest, EveryCorpusArtFileIsDrawn) {
  // The corpus is optional: without the variable, or with one that names no folder, the test is
  // skipped. Once it is there, both subfolders must exist, since directory_iterator throws on a
  // missing one.
  const char* corpus = std::getenv("BRISEN_CORPUS");
  if (!corpus || !std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus";
  int files = 0;
  for (const char* folder : {"ans", "avt"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(corpus) + "/" + folder)) {
      CellPicture picture;
      PieceResult result = Render(entry.path().string(), picture);
      EXPECT_EQ(result.outcome, PieceOutcome::Drawn) << entry.path() << ": " << result.why;
      EXPECT_GE(picture.Rows(), 24) << entry.path();
      EXPECT_EQ(picture.cells.size() % kRowBytes, 0u);
      ++files;
    }
  }
  // Two empty folders would run no checks at all and pass, so at least one file is required.
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace render
