// brisen-render over an archive: folders and packs walked at any depth, the PNG's text, the
// manifest, --trim, --sauce, and shards run side by side that together make one run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "tests/platform/vga/png_file.h"
#include "tests/render/render_run.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/pack_builder.h"

namespace render {
namespace {

namespace fs = std::filesystem;
using render_run::Names;
using render_run::Outcome;
using render_run::Quoted;
using render_run::ReadFile;
using render_run::RunIn;
using render_run::Sauce;
using render_run::WithSauce;
using testing_support::PackBytes;

// Inputs and outputs live in a work folder below the temporary root. The program runs from there,
// so operands can be relative and the messages that quote them can be compared word for word.
class ArchivesTest : public ::testing::Test {
 protected:
  void SetUp() override { work = root.path() + "/work"; }
  void Write(const std::string& path, const std::string& content) { root.Write("work/" + path, content); }
  testing_support::TempDir root;
  std::string work;
};

// A byte from 80h up becomes two: E9h gives C3h and A9h. The loop variable is unsigned so that
// such bytes do not turn negative and fail the comparison.
std::string Utf8OfLatin1(const std::string& latin1) {
  std::string utf8;
  for (unsigned char c : latin1) {
    if (c >= 0x80) utf8 += char(0xC0 | c >> 6);
    utf8 += char(c < 0x80 ? c : 0x80 | (c & 0x3F));
  }
  return utf8;
}

// The texts of a PNG by their keywords, from its tEXt (Latin-1) and iTXt (UTF-8) chunks, in UTF-8.
std::map<std::string, std::string> TextsOf(const std::string& path) {
  std::string png = ReadFile(path);
  std::map<std::string, std::string> texts;
  // Starts after the 8-byte signature. A chunk has 12 bytes besides its data: length, type and
  // checksum. The condition makes sure a whole length and type can be read.
  for (size_t at = 8; at + 12 <= png.size();) {
    // The detour through uint8_t keeps bytes from 80h up from being sign-extended, which would
    // spoil the length put together from them.
    auto byte = [&](size_t i) { return uint32_t(uint8_t(png[at + i])); };
    size_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    std::string type = png.substr(at + 4, 4), data = png.substr(at + 8, length);
    // The keyword ends at the first zero byte. In chunks of other types the position means nothing
    // and is not used.
    size_t end = data.find('\0');
    if (type == "tEXt") texts[data.substr(0, end)] = Utf8OfLatin1(data.substr(end + 1));
    // Five bytes lie between keyword and text: the zero that ends the keyword, two compression
    // bytes, and the zeros of two empty tags. This holds for uncompressed text without a language
    // or translated keyword.
    if (type == "iTXt") texts[data.substr(0, end)] = data.substr(end + 5);  // after the flags and empty tags
    at += 12 + length;
  }
  return texts;
}

// A failed read marks the test as failed but still returns the picture, so the caller goes on to
// its own checks.
vga::Frame PictureOf(const std::string& path) {
  vga::Frame picture;
  EXPECT_TRUE(testing_support::ReadPng(path, picture)) << path;
  return picture;
}

TEST_F(ArchivesTest, RecursiveWalksFoldersAndPacksIntoTheirFolders) {
  // The six files expected are the .ans and .asc ones in folders and packs. The GIF, the hidden
  // folder and FILE_ID.DIZ are passed over without counting as skipped or failed.
  Write("art/a.ans", "A\r\n");
  Write("art/sub/b.ans", "B\r\n");
  Write("art/sub/deeper/c.asc", "C\r\n");
  Write("art/sub/pic.gif", "GIF87a");
  Write("art/.hidden/h.ans", "hidden");
  Write("art/packs/P.zip", PackBytes({{"A.ANS", "PA\r\n"},
                                      {"Dir/B.ANS", "PB\r\n"},
                                      {"Nested.zip", PackBytes({{"X.ANS", "NESTED\r\n"}}), true},
                                      {"FILE_ID.DIZ", "the pack's own description"}}));
  // Following the link would render b.ans and c.asc a second time, under link_ names.
  fs::create_directory_symlink("sub", work + "/art/link");  // left to the walk of the folder it names
  Outcome run = RunIn(work, {"-r", "--text", "-o", "out", "art"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "6 written, 0 skipped, 0 failed\n");
  EXPECT_EQ(Names(work + "/out"),
            (std::vector<std::string>{"a.ans.txt", "packs_P.zip_A.ANS.txt", "packs_P.zip_Dir_B.ANS.txt",
                                      "packs_P.zip_Nested.zip_X.ANS.txt", "sub_b.ans.txt", "sub_deeper_c.asc.txt"}));
  std::string nested = ReadFile(work + "/out/packs_P.zip_Nested.zip_X.ANS.txt");
  // The text opens with a colour sequence that ends in "m", so the six characters after it are the
  // first drawn ones.
  EXPECT_EQ(nested.substr(nested.find('m') + 1, 6), "NESTED");

  // An output name is the path below the operand with "_" between its parts; a pack given as
  // operand keeps its own name in front. "dir" finds "Dir" whatever the case, and the name takes
  // the member's spelling.
  struct Case {
    std::string operand;
    std::vector<std::string> pictures;
  } cases[] = {
      {"art/packs/P.zip", {"P.zip_A.ANS.png", "P.zip_Dir_B.ANS.png", "P.zip_Nested.zip_X.ANS.png"}},
      {"art/packs/P.zip/dir", {"P.zip_Dir_B.ANS.png"}},
      {"art/sub/", {"b.ans.png", "deeper_c.asc.png"}},
  };
  for (const Case& c : cases) {
    // Otherwise pictures of the case before would still be in the list of names.
    fs::remove_all(work + "/out");
    Outcome walked = RunIn(work, {"-r", "-o", "out", c.operand});
    EXPECT_EQ(walked.status, 0) << c.operand << ": " << walked.err;
    EXPECT_EQ(Names(work + "/out"), c.pictures) << c.operand;
  }
}

TEST_F(ArchivesTest, WithoutRecursiveTheLineNamesTheFoldersThatHoldArt) {
  // Folders without art, such as Docs, stay out of the message. A folder whose art lies deeper is
  // named by its top level alone, "More" here.
  Write("deep.zip", PackBytes({{"Dir/A.ANS", "A\r\n"}, {"More/Deeper/B.ANS", "B\r\n"}, {"Docs/x.diz", "x"},
                               {"FILE_ID.DIZ", "the pack's"}}));
  Write("top/sub1/a.ans", "A\r\n");
  Write("top/sub2/deeper/b.ans", "B\r\n");
  Write("top/sub3/P.zip", PackBytes({{"A.ANS", "A\r\n"}}));
  Write("top/sub4/c.ans", "C\r\n");
  Write("top/docs/x.diz", "x");
  Write("none/x.diz", "x");
  Write("empty.zip", "");
  Write("top/sub5/broken.zip", "PK\x03\x04 and no more");
  Outcome run = RunIn(work, {"-o", "out", "deep.zip", "top", "none", "empty.zip"});
  EXPECT_EQ(run.status, 1);
  // At most three folders are named and the rest are counted. The "1 more" is sub4: docs holds no
  // art, and sub5 just a pack that cannot be read.
  EXPECT_EQ(run.err,
            "brisen-render: \"deep.zip\": no art members in it, only in its folders \"Dir\", \"More\" (-r walks into "
            "them)\n"
            "brisen-render: \"top\": no art files in it, only in its folders \"sub1\", \"sub2\", \"sub3\" and 1 more "
            "(-r walks into them)\n"
            "brisen-render: \"none\": no art files in it\n"
            "brisen-render: \"empty.zip\": no art members in it (or it cannot be read as a pack)\n");
  // With -r the unreadable pack is an error of its own. It is one of the three failures, while the
  // other art in "top" is still written.
  Outcome walked = RunIn(work, {"-r", "-o", "out", "deep.zip", "top", "none", "empty.zip"});
  EXPECT_EQ(walked.err,
            "brisen-render: \"top/sub5/broken.zip\": no members in it (or it cannot be read as a pack)\n"
            "brisen-render: \"none\": no art files in it or its folders\n"
            "brisen-render: \"empty.zip\": no members in it (or it cannot be read as a pack)\n");
  EXPECT_EQ(walked.out, "6 written, 0 skipped, 3 failed\n");
  EXPECT_EQ(Names(work + "/out"),
            (std::vector<std::string>{"deep.zip_Dir_A.ANS.png", "deep.zip_More_Deeper_B.ANS.png", "sub1_a.ans.png",
                                      "sub2_deeper_b.ans.png", "sub3_P.zip_A.ANS.png", "sub4_c.ans.png"}));
}

// A pack may hold itself, and a mount the folder above: the walk goes 32 folders down at most.
TEST_F(ArchivesTest, TheWalkGoesThirtyTwoFoldersDownAtMost) {
  std::string path = "deep";
  // After the loop, path names the folder at level 33, which is the one the message must quote.
  // Levels 1 to 32 have one file each, hence 32 pictures, and the file at level 33 is left out.
  for (int level = 1; level <= 33; ++level) {
    path += "/d";
    Write(path + "/at" + std::to_string(level) + ".ans", "A\r\n");
  }
  Outcome run = RunIn(work, {"-r", "-q", "-o", "out", "deep"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "brisen-render: \"" + path + "\": more than 32 folders down, not walked\n");
  EXPECT_EQ(Names(work + "/out").size(), 32u);
}

TEST_F(ArchivesTest, ThePngNamesItsSourceAndTheSauceRecordsFields) {
  // The eight digits of a date come out as 1996-04-12, while a bare year, as in the pack below,
  // stays as it is. Empty fields must leave no keyword at all.
  Write("art/s.ans", WithSauce("S\r\n", {"Dawn", "Ink", "Brisen", "19960412"}));
  Write("art/bare.ans", "S\r\n");
  Write("art/plain.ans", "PLAIN\r\n");
  // The record's text is in code page 437 and has to be converted: 8Eh and B0h become U+00C4 and
  // U+2591, and 82h becomes U+00E9. TextsOf returns UTF-8 for both chunk types, so the test does
  // not depend on which one carries a field.
  Write("art/cp437.ans", WithSauce("C\r\n", {"\x8e\xb0", "Caf\x82", "", ""}));
  // FFh is not valid UTF-8. The output's file name keeps the byte, but the text inside the PNG
  // gets U+FFFD for it.
  Write("art/caf\xff.ans", "ODD\r\n");
  Write("P.zip", PackBytes({{"DIR/S.ANS", WithSauce("S\r\n", {"Packed", "Ink", "", "1996"})}}));
  // The member is asked for in small letters, while its source text and picture name use the
  // spelling stored in the pack.
  ASSERT_EQ(RunIn(work, {"-o", "out", "art", "P.zip/dir/s.ans"}).status, 0);
  using Texts = std::map<std::string, std::string>;
  EXPECT_EQ(TextsOf(work + "/out/s.ans.png"), (Texts{{"Source file", "s.ans"}, {"Title", "Dawn"}, {"Author", "Ink"},
                                                     {"Group", "Brisen"}, {"Creation Time", "1996-04-12"}}));
  EXPECT_EQ(TextsOf(work + "/out/plain.ans.png"), (Texts{{"Source file", "plain.ans"}}));
  EXPECT_EQ(TextsOf(work + "/out/cp437.ans.png"), (Texts{{"Source file", "cp437.ans"}, {"Title", "\u00c4\u2591"}, {"Author", "Caf\u00e9"}}));
  EXPECT_EQ(TextsOf(work + "/out/caf\xff.ans.png"), (Texts{{"Source file", "caf\ufffd.ans"}}));
  EXPECT_EQ(TextsOf(work + "/out/P.zip_DIR_S.ANS.png"),
            (Texts{{"Source file", "P.zip/DIR/S.ANS"}, {"Title", "Packed"}, {"Author", "Ink"}, {"Creation Time", "1996"}}));
  EXPECT_EQ(PictureOf(work + "/out/s.ans.png").rgba, PictureOf(work + "/out/bare.ans.png").rgba)
      << "the record is not drawn";
}

TEST_F(ArchivesTest, TrimEndsThePictureWithItsLastDrawnRow) {
  std::string tall;
  for (int line = 0; line < 40; ++line) tall += "line " + std::to_string(line) + "\r\n";
  struct Case {
    const char* what;
    std::string art;
    int rows, trimmed;
  } cases[] = {
      {"one line drawn", "\x1b[1;37mPress a key", 24, 1},
      {"a tall piece and blank lines", tall + "\r\n\r\n\r\n", 20 + 24, 40},
      {"a last line of blanks on blue", "A\r\n\x1b[44m   \x1b[0m\r\n", 24, 2},
      {"nothing drawn", "\r\n\r\n", 24, 1},
  };
  for (const Case& c : cases) {
    Write("piece.ans", c.art);
    // Each case reuses the name piece.ans, and without --force the picture of the case before
    // would be left in place.
    ASSERT_EQ(RunIn(work, {"--force", "-o", "plain", "piece.ans"}).status, 0) << c.what;
    ASSERT_EQ(RunIn(work, {"--force", "--trim", "-o", "trim", "piece.ans"}).status, 0) << c.what;
    // A 50-row screen shows that the trimmed length follows the art and not the screen; the text
    // file then has one line break for each row kept.
    ASSERT_EQ(RunIn(work, {"--force", "--trim", "--rows", "50", "--text", "-o", "text", "piece.ans"}).status, 0);
    EXPECT_EQ(PictureOf(work + "/plain/piece.ans.png").height, c.rows * 16) << c.what;
    vga::Frame trimmed = PictureOf(work + "/trim/piece.ans.png");
    EXPECT_EQ(trimmed.height, c.trimmed * 16) << c.what;
    std::string text = ReadFile(work + "/text/piece.ans.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.trimmed) << c.what;
  }
}

TEST_F(ArchivesTest, SauceTakesIceColoursAndTheCellWidthFromTheRecord) {
  // Blink on a blue background. With iCE colours the blink attribute makes the background bright
  // blue instead, so one pixel tells the two readings apart.
  const std::string blink = "\x1b[5;44mblink\r\n";
  Write("flagged.ans", WithSauce(blink, {"", "", "", "", 1, 1, 0x03}));  // iCE colours, 8-dot letters
  Write("blinking.ans", WithSauce(blink, {"", "", "", "", 1, 1, 0x00}));
  Write("bare.ans", blink);
  const uint8_t blue[] = {0, 0, 170}, brightBlue[] = {85, 85, 255};
  // Without --sauce the record has no effect. With it the record wins over --ice, as blinking.ans
  // shows, and the options count where a file has no record. Widths are 80 columns of 9 or 8 dots.
  struct Case {
    std::vector<std::string> options;
    std::string file;
    int width;
    const uint8_t* background;
  } cases[] = {
      {{}, "flagged.ans", 720, blue},
      {{"--sauce"}, "flagged.ans", 640, brightBlue},
      {{"--sauce", "--ice"}, "blinking.ans", 720, blue},
      {{"--sauce", "--ice", "--cells", "8"}, "bare.ans", 640, brightBlue},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.options;
    // flagged.ans is drawn twice into the same folder, so --force is needed for the second picture
    // to replace the first.
    arguments.insert(arguments.end(), {"--force", "--screen", "-o", "out", c.file});
    ASSERT_EQ(RunIn(work, arguments).status, 0) << c.file;
    vga::Frame picture = PictureOf(work + "/out/" + c.file + ".png");
    EXPECT_EQ(picture.width, c.width) << c.file;
    // The top left pixel: the background of "b", which the font leaves unlit in its first scan line.
    EXPECT_TRUE(std::equal(c.background, c.background + 3, &picture.rgba[0])) << c.file;
  }
}

TEST_F(ArchivesTest, TheManifestHasALineForEachInput) {
  Write("art/s.ans", WithSauce("\x1b[1mS\r\n", {"Dawn", "Ink", "Brisen", "19960412"}));
  Write("art/plain.ans", "PLAIN\r\n");
  // The name says art but the content starts like a GIF, so it is refused by content and listed as
  // failed.
  Write("art/pic.ans", "GIF89a....");
  Write("P.zip", PackBytes({{"A.ANS", "A\r\n"}}));
  Write("none/x.diz", "x");
  // The order here differs from the manifest's on purpose: "none", which yields no files, gets its
  // line first, and the files follow in operand order, sorted by name within the folder.
  const std::vector<std::string> inputs = {"art", "missing.ans", "none", "P.zip/a.ans"};
  std::vector<std::string> arguments = {"--manifest", "m.jsonl", "-o", "out"};
  arguments.insert(arguments.end(), inputs.begin(), inputs.end());
  Outcome run = RunIn(work, arguments);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "3 written, 0 skipped, 3 failed\n");
  // The common ends of the lines. A missing record gives null for its four fields, not empty
  // strings.
  const std::string noSauce = "\"title\":null,\"author\":null,\"group\":null,\"date\":null}\n";
  const std::string sSauce = "\"title\":\"Dawn\",\"author\":\"Ink\",\"group\":\"Brisen\",\"date\":\"1996-04-12\"}\n";
  EXPECT_EQ(ReadFile(work + "/m.jsonl"),
            "{\"source\":\"none\",\"output\":null,\"status\":\"failed\",\"error\":\"no art files in it\",\"width\":null,"
            "\"height\":null," + noSauce +
            "{\"source\":\"art/pic.ans\",\"output\":null,\"status\":\"failed\",\"error\":\"not art: a GIF picture\","
            "\"width\":null,\"height\":null," + noSauce +
            "{\"source\":\"art/plain.ans\",\"output\":\"plain.ans.png\",\"status\":\"written\",\"error\":null,"
            "\"width\":720,\"height\":384," + noSauce +
            "{\"source\":\"art/s.ans\",\"output\":\"s.ans.png\",\"status\":\"written\",\"error\":null,\"width\":720,"
            "\"height\":384," + sSauce +
            "{\"source\":\"missing.ans\",\"output\":null,\"status\":\"failed\",\"error\":\"cannot read it: No such file "
            "or directory\",\"width\":null,\"height\":null," + noSauce +
            "{\"source\":\"P.zip/a.ans\",\"output\":\"P.zip_A.ANS.png\",\"status\":\"written\",\"error\":null,"
            "\"width\":720,\"height\":384," + noSauce);

  // Again, to standard output: the lines alone there, the pictures skipped (the record still read).
  arguments = {"--manifest", "-", "-o", "out", "art/s.ans"};
  Outcome again = RunIn(work, arguments);
  EXPECT_EQ(again.status, 0);
  // A skipped picture has no size, since nothing was drawn, but its title and author are there
  // because the input is still read.
  EXPECT_EQ(again.out, "{\"source\":\"art/s.ans\",\"output\":\"s.ans.png\",\"status\":\"skipped\",\"error\":null,"
                       "\"width\":null,\"height\":null," + sSauce);
  // With the manifest on standard output, the summary moves to standard error so that a reader of
  // the lines meets nothing else.
  EXPECT_EQ(again.err, "0 written, 1 skipped (there already; --force replaces them), 0 failed\n");

  // Kept to prove afterwards that naming an input as the manifest did not overwrite it.
  std::string input = ReadFile(work + "/art/s.ans");
  struct Case {
    std::string manifest, err;
  } cases[] = {
      {"art/s.ans", "brisen-render: --manifest \"art/s.ans\": it is an input file\n"},
      {"nowhere/m.jsonl", "brisen-render: --manifest \"nowhere/m.jsonl\": cannot write it: No such file or directory\n"},
      {"art", "brisen-render: --manifest \"art\": cannot write it: Is a directory\n"},
  };
  for (const Case& c : cases) {
    Outcome bad = RunIn(work, {"--manifest", c.manifest, "--force", "-o", "out", "art"});
    // Status 2 and no summary: a manifest that cannot be opened stops the run before any input is
    // handled, unlike the status 1 of single failures.
    EXPECT_EQ(bad.status, 2) << c.manifest;
    EXPECT_EQ(bad.err, c.err);
    EXPECT_EQ(bad.out, "");
  }
  EXPECT_EQ(ReadFile(work + "/art/s.ans"), input);
  // Linux lets this device be opened, but writes to it fail as on a full disk. The error therefore
  // appears later than in the cases above, and the status is 1.
  Outcome full = RunIn(work, {"--manifest", "/dev/full", "-q", "-o", "out", "art/s.ans"});
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "brisen-render: --manifest \"/dev/full\": cannot write it: No space left on device\n");
}

// The shards finish in any order, so their lines can be compared with those of a single run just
// as sorted lists.
std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Four shards run side by side by GNU parallel, as over ssh on four machines: together they make
// the pictures and the manifest of one run, and each draws its fourth of the files.
TEST_F(ArchivesTest, FourShardsThroughGnuParallelMakeOneRun) {
  if (std::system("command -v parallel >/dev/null") != 0) GTEST_SKIP() << "no GNU parallel";
  // Every file gets its own text, so a picture stored under the wrong name would be noticed.
  for (int i = 0; i < 9; ++i)
    Write("art/p" + std::to_string(i) + ".ans", "\x1b[3" + std::to_string(i % 8) + "mPIECE " + std::to_string(i) + "\r\n");
  Write("art/sub/deep.ans", "DEEP\r\n");
  Write("art/P.zip", PackBytes({{"A.ANS", "A\r\n"}, {"Dir/B.ANS", "B\r\n"}}));
  // same/p0.ans and same_p0.ans both lead to the output name same_p0.ans.png. The clash must be
  // settled the same way even when the two fall to different shards.
  Write("art/same/p0.ans", "SAME\r\n");
  Write("art/same_p0.ans", "its picture's name taken: it fails in one run as in four\r\n");
  Write("empty/x.diz", "x");
  const std::string render = Quoted(BRISEN_RENDER);
  Outcome one = RunIn(work, {"-r", "-q", "--manifest", "one.jsonl", "-o", "one", "empty", "art"});
  ASSERT_EQ(one.status, 1);
  // parallel replaces {} with 1 to 4 in both the shard and the manifest name, so no two processes
  // write one manifest, while the pictures share a folder. The operands come in the other order
  // than in the single run, which must not change the result.
  std::string command = "cd " + Quoted(work) + " && parallel --will-cite -j4 " + render +
                        " -r -q --shard {}/4 --manifest four-{}.jsonl -o four art empty ::: 1 2 3 4 2>stderr";
  // parallel returns a nonzero status when any of its jobs fails, and the empty folder and the
  // name clash make that certain.
  EXPECT_NE(std::system(command.c_str()), 0) << "the shards that failed";
  EXPECT_EQ(SortedLines(ReadFile(work + "/stderr")), SortedLines(one.err));

  ASSERT_EQ(Names(work + "/four"), Names(work + "/one"));
  // 14 files, less the one whose name is taken.
  EXPECT_EQ(Names(work + "/one").size(), 13u);
  // Compared byte for byte, so the texts inside the PNGs must agree as well as the pixels.
  for (const std::string& name : Names(work + "/one"))
    EXPECT_EQ(ReadFile(work + "/four/" + name), ReadFile(work + "/one/" + name)) << name;
  std::string shards;
  std::vector<size_t> files;
  for (int part = 1; part <= 4; ++part) {
    std::string lines = ReadFile(work + "/four-" + std::to_string(part) + ".jsonl");
    files.push_back(size_t(std::count(lines.begin(), lines.end(), '\n')));
    shards += lines;
  }
  EXPECT_EQ(SortedLines(shards), SortedLines(ReadFile(work + "/one.jsonl")));
  // The cuts at 14 * k / 4, rounded down, are 0, 3, 7, 10 and 14, which gives 3, 4, 3 and 4 files.
  // The folder without art is reported by the first shard alone; otherwise its line would appear
  // four times.
  EXPECT_EQ(files, (std::vector<size_t>{1 + 3, 4, 3, 4})) << "14 files in four parts, the empty folder's line first";
}

}  // namespace
}  // namespace render
