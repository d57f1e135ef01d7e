// The program over files and folders: what it writes where, what it tells, its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "render/progress_bar.h"
#include "tests/platform/vga/png_file.h"
#include "tests/render/render_run.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/pack_builder.h"

namespace render {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

using render_run::Names;
using render_run::Outcome;
using render_run::Quoted;
using render_run::ReadFile;
using render_run::RunIn;

// Every entry below a folder with its kind and, for files and links, size, contents' start and
// modification time (a folder's own time changes with the output folder made inside it).
std::map<std::string, std::string> Tree(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat info;
    // lstat describes a symbolic link itself, not what it points to, so a link swapped for a file
    // shows as a difference.
    lstat(entry.path().c_str(), &info);
    std::ostringstream what;
    what << info.st_mode;
    // The nanoseconds matter: a file written again with the same bytes within the same second
    // still compares as changed.
    if (!S_ISDIR(info.st_mode)) what << " " << info.st_size << " " << info.st_mtim.tv_sec << "." << info.st_mtim.tv_nsec;
    if (S_ISREG(info.st_mode)) what << " " << ReadFile(entry.path()).substr(0, 64);
    tree[fs::relative(entry.path(), root).string()] = what.str();
  }
  return tree;
}

// Of the eight files set up here, a run over "art" takes four: a.ans, b.AVT, c.txt and x.asc. The
// others stand for what a folder run passes over without a word: picture files, a hidden file and
// a file in a subfolder.
class BrisenRenderTest : public ::testing::Test {
 protected:
  // root/work is where the program runs; root/work/art holds the art.
  void SetUp() override {
    work = root.path() + "/work";
    root.Write("work/art/a.ans", "\x1b[1;31mA\r\n");
    // The literal is split because B is a hex digit: unsplit, it would be read as part of the \x1e
    // escape.
    root.Write("work/art/b.AVT", "\x16\x01\x1e" "B\r\n");
    root.Write("work/art/c.txt", "C\r\n");
    root.Write("work/art/x.asc", "X\r\n");
    root.Write("work/art/d.gif", "GIF87a");
    root.Write("work/art/e.png", "not listed");
    root.Write("work/art/.hidden.ans", "hidden");
    root.Write("work/art/sub/deeper.ans", "not taken");
  }
  TempDir root;
  std::string work;
};

TEST_F(BrisenRenderTest, AFolderGivesItsArtFilesAndOnlyTheOutputFolderIsWritten) {
  // Both snapshots cover the root and not just the working folder, so a file written beside "work"
  // would be seen too.
  auto before = Tree(root.path());
  Outcome run = RunIn(work, {"-o", "out/pictures", "art"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "4 written, 0 skipped, 0 failed\n");
  EXPECT_EQ(run.err, "");
  // The picture's name is the whole input name, case kept, with .png added. Inputs that differ
  // just in their extension therefore get different pictures.
  EXPECT_EQ(Names(work + "/out/pictures"),
            (std::vector<std::string>{"a.ans.png", "b.AVT.png", "c.txt.png", "x.asc.png"}));
  auto after = Tree(root.path());
  // If the run removed a file, after[path] makes an empty entry, which differs from the recorded
  // one, so a deletion fails here as well as a change.
  for (auto& [path, what] : before) EXPECT_EQ(after[path], what) << path;
  for (auto& [path, what] : after)
    EXPECT_TRUE(before.count(path) || path.rfind("work/out", 0) == 0) << path << " written outside the output folder";
}

// Without -o the picture lands in the folder the program was started in, although the input is
// named through another one.
TEST_F(BrisenRenderTest, TheCurrentFolderByDefaultNeverBesideTheInput) {
  Outcome run = RunIn(work, {"art/a.ans"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(work + "/a.ans.png"));
  EXPECT_FALSE(fs::exists(work + "/art/a.ans.png"));
}

TEST_F(BrisenRenderTest, APictureThereIsSkippedUnlessForcedAndALinkThereIsReplacedNotFollowed) {
  // Later steps count on the four pictures being there, so the test stops here if the first run
  // fails.
  ASSERT_EQ(RunIn(work, {"-o", "out", "art"}).status, 0);
  auto written = Tree(work + "/out");
  Outcome again = RunIn(work, {"-o", "out", "art"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "0 written, 4 skipped (there already; --force replaces them), 0 failed\n");
  // The trees hold modification times, so equality shows that the skipped pictures were not even
  // rewritten with the same bytes.
  EXPECT_EQ(Tree(work + "/out"), written);

  root.Write("victim", "keep me");
  fs::remove(work + "/out/a.ans.png");
  // The link takes the place of a picture and points outside the output folder. Writing through it
  // would overwrite "victim".
  fs::create_symlink(root.path() + "/victim", work + "/out/a.ans.png");
  // A link at the picture's name counts as a picture that is there already, so without --force it
  // stays.
  EXPECT_EQ(RunIn(work, {"-o", "out", "art/a.ans"}).out, "0 written, 1 skipped (there already; --force replaces them), 0 failed\n");
  Outcome forced = RunIn(work, {"--force", "-o", "out", "art"});
  EXPECT_EQ(forced.out, "4 written, 0 skipped, 0 failed\n");
  EXPECT_EQ(ReadFile(root.path() + "/victim"), "keep me");
  // symlink_status looks at the entry itself. Plain status would follow a link that was left in
  // place and call it a regular file.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(work + "/out/a.ans.png")));
  EXPECT_EQ(Names(work + "/out").size(), 4u) << "no scratch file left";
}

TEST_F(BrisenRenderTest, EachFailureIsOneLineAndTheStatusIsOne) {
  // This file shares its name with art/a.ans. Both would become self/a.ans.png, and the operand
  // named first keeps the name.
  root.Write("work/other/a.ans", "the same name");
  root.Write("work/pic.ans", "GIF89a....");
  root.Write("work/self/z.ans", "Z");
  root.Write("work/self/z.ans.png", "an input too");
  root.MakeDir("work/none");
  // Of the seven operands two are drawn: art/a.ans, and self/z.ans.png, which is read as text and
  // becomes z.ans.png.png. The line for "none" is expected first although it is the third operand;
  // the other failures follow in operand order. --force does not allow a picture to replace an
  // input.
  Outcome run = RunIn(work, {"-o", "self", "--force", "missing.ans", "pic.ans", "none", "art/a.ans", "other/a.ans",
                             "self/z.ans", "self/z.ans.png"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "brisen-render: \"none\": no art files in it\n"
            "brisen-render: \"missing.ans\": cannot read it: No such file or directory\n"
            "brisen-render: \"pic.ans\": not art: a GIF picture\n"
            "brisen-render: \"other/a.ans\": its picture \"a.ans.png\" is made from \"art/a.ans\" already\n"
            "brisen-render: \"self/z.ans\": its picture \"z.ans.png\" would replace an input file\n");
  EXPECT_EQ(run.out, "2 written, 0 skipped, 5 failed\n");
  // Had z.ans been drawn, its picture would have replaced this text, which is itself an operand of
  // the same run.
  EXPECT_EQ(ReadFile(work + "/self/z.ans.png"), "an input too");
}

// A line that never ends is given up on where the view reads the keys within it: one failure line,
// and the picture of the file up to there.
TEST_F(BrisenRenderTest, AnEndlessLineIsCutAtTheLineBound) {
  // The hole in a sparse file reads as zero bytes, so no line end follows "first" and almost no
  // disk space is used. The cast comes before the shift because 1 << 32 does not fit an int.
  root.WriteSparse("work/endless.ans", "first\n", (uint64_t(1) << 32) - 1);
  Outcome run = RunIn(work, {"-o", "out", "endless.ans"});
  // The cut counts as a failure in the exit status even though a picture is kept.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "brisen-render: \"endless.ans\": cut at a line longer than 65536 bytes (the picture holds the file up to "
            "there)\n");
  EXPECT_TRUE(fs::exists(work + "/out/endless.ans.png"));
}

// A pack as the archives serve them: members at its top and in a folder, a pack inside it, and
// members that are not art.
class BrisenRenderPackTest : public BrisenRenderTest {
 protected:
  void SetUp() override {
    // The base files must be laid out first: the pack is put among them in work/art.
    BrisenRenderTest::SetUp();
    using testing_support::PackBytes;
    // A run over the pack takes the members at its top whose names are those of art: A.ANS, Long
    // Name.asc and fake.ans. The last has a GIF's contents, so it is chosen by name and then
    // fails. Inner.ans and the nested pack's X.ANS are reached by their own paths in a later test.
    root.Write("work/art/Pack.zip", PackBytes({{"A.ANS", "\x1b[1;31mA\r\n"},
                                                {"Long Name.asc", "LONG\r\n", true},
                                                {"Dir/Inner.ans", "INNER\r\n"},
                                                {"Nested.zip", PackBytes({{"X.ANS", "NESTED\r\n"}}), true},
                                                {"FILE_ID.DIZ", "the pack's own description"},
                                                {"pic.gif", "GIF89a...."},
                                                {"fake.ans", "GIF89a...."}}));
  }
};

TEST_F(BrisenRenderPackTest, APackGivesItsArtMembersAndOnlyTheOutputFolderIsWritten) {
  auto before = Tree(root.path());
  Outcome run = RunIn(work, {"-o", "out", "art/Pack.zip"});
  // One bad member makes the status 1 while the other members are still drawn.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "brisen-render: \"art/Pack.zip/fake.ans\": not art: a GIF picture\n");
  EXPECT_EQ(run.out, "2 written, 0 skipped, 1 failed\n");
  // The slash between pack and member becomes an underscore, so the pictures lie flat in the
  // output folder.
  EXPECT_EQ(Names(work + "/out"), (std::vector<std::string>{"Pack.zip_A.ANS.png", "Pack.zip_Long Name.asc.png"}));
  auto after = Tree(root.path());
  for (auto& [path, what] : before) EXPECT_EQ(after[path], what) << path;
  for (auto& [path, what] : after)
    EXPECT_TRUE(before.count(path) || path.rfind("work/out", 0) == 0) << path << " written outside the output folder";
}

TEST_F(BrisenRenderPackTest, AMemberByItsPathInAnyCaseIsNamedAsThePackStoresIt) {
  // The operands differ from the stored names in case, and the pictures follow the stored
  // spelling: dir/INNER.ANS gives Dir_Inner.ans. "DIR/" names a folder in the pack and takes the
  // art in it, and LONGNA~1.ASC is the short DOS form of "Long Name.asc".
  struct Case {
    std::string operand, picture, text;
  } cases[] = {
      {"art/Pack.zip/a.ans", "Pack.zip_A.ANS.txt", "A"},
      {"art/Pack.zip/dir/INNER.ANS", "Pack.zip_Dir_Inner.ans.txt", "INNER"},
      {"art/Pack.zip/DIR/", "Pack.zip_Dir_Inner.ans.txt", "INNER"},
      {"art/Pack.zip/nested.zip/x.ans", "Pack.zip_Nested.zip_X.ANS.txt", "NESTED"},
      {"art/Pack.zip/LONGNA~1.ASC", "Pack.zip_Long Name.asc.txt", "LONG"},
  };
  for (const Case& c : cases) {
    // Some cases make the same picture. Emptying the folder keeps a file from an earlier case from
    // being skipped over or taken for this one's.
    fs::remove_all(work + "/out");
    Outcome run = RunIn(work, {"--text", "-o", "out", c.operand});
    EXPECT_EQ(run.status, 0) << c.operand << ": " << run.err;
    ASSERT_EQ(Names(work + "/out"), std::vector<std::string>{c.picture}) << c.operand;
    std::string picture = ReadFile(work + "/out/" + c.picture);
    // The text output opens with a colour sequence that ends in 'm', so the drawn characters start
    // just after the first 'm'.
    EXPECT_EQ(picture.substr(picture.find('m') + 1, c.text.size()), c.text) << c.operand;
  }
}

TEST_F(BrisenRenderPackTest, BadPacksAndMissingMembersGiveOneLineEach) {
  std::string pack = ReadFile(work + "/art/Pack.zip");
  // A zip file keeps its directory of members at the end, so the first half alone has lost it.
  root.Write("work/broken.zip", pack.substr(0, pack.size() / 2));
  root.Write("work/empty.zip", "");
  root.Write("work/odd.zip", testing_support::WithMethod(testing_support::PackBytes({{"A.ANS", "A", true},
                                                                                    {"B.ANS", "B", false, true}}),
                                                         0, 99));
  // The first two operands ask a sound pack for members it lacks; A.ANS/X treats a file member as
  // if it were a folder. For broken.zip the message depends on the operand: the pack alone gives
  // the "no art members" line, a path into it the "no such member" line.
  Outcome run = RunIn(work, {"-o", "out", "art/Pack.zip/NONE.ANS", "art/Pack.zip/A.ANS/X", "broken.zip",
                             "broken.zip/A.ANS", "empty.zip", "odd.zip"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "brisen-render: \"art/Pack.zip/NONE.ANS\": no such member in the pack\n"
            "brisen-render: \"art/Pack.zip/A.ANS/X\": no such member in the pack\n"
            "brisen-render: \"broken.zip\": no art members in it (or it cannot be read as a pack)\n"
            "brisen-render: \"broken.zip/A.ANS\": no such member in the pack\n"
            "brisen-render: \"empty.zip\": no art members in it (or it cannot be read as a pack)\n"
            "brisen-render: \"odd.zip\": no art members in it (or it cannot be read as a pack)\n");
  EXPECT_EQ(run.out, "0 written, 0 skipped, 6 failed\n");
  EXPECT_FALSE(fs::exists(work + "/out/broken.zip_A.ANS.png"));
}

// The workers read one pack side by side, every member sound every time.
TEST_F(BrisenRenderTest, WorkersInParallelReadEveryMemberOfAPack) {
  std::string piece;
  for (int line = 0; line < 60; ++line) piece += "\x1b[" + std::to_string(31 + line % 7) + "mline " + std::to_string(line) + "\r\n";
  std::vector<testing_support::PackMemberSpec> members;
  // Two thousand small members keep eight workers reading from the same pack at once.
  for (int i = 0; i < 2000; ++i) members.push_back({"P" + std::to_string(i) + ".ANS", piece});
  root.Write("work/many.zip", testing_support::PackBytes(members));
  // A clash between workers may show in one run and not in another, hence the repeats. From the
  // second run on the files exist, so --force is needed to have them made again.
  for (int run = 0; run < 3; ++run) {
    Outcome outcome = RunIn(work, {"-j", "8", "--text", "--force", "-o", "out", "many.zip"});
    // The message is cut to 400 characters, since a bad run could print up to 2000 failure lines.
    EXPECT_EQ(outcome.out, "2000 written, 0 skipped, 0 failed\n") << outcome.err.substr(0, 400);
  }
}

TEST_F(BrisenRenderTest, BadArgumentsAndAnUnusableOutputFolderGiveTwo) {
  root.Write("work/plain", "a file");
  struct Case {
    // In these cases nothing is drawn: the complaint is one line on stderr, and no summary follows
    // on stdout. The last two differ in that "plain" exists but is a file, while "plain/sub"
    // cannot be made beneath a file.
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{}, "brisen-render: no files given (see brisen-render --help)\n"},
      {{"--cells", "10", "art"}, "brisen-render: --cells takes 9 or 8, not \"10\" (see brisen-render --help)\n"},
      {{"-o", "plain", "art"}, "brisen-render: -o \"plain\": not a folder\n"},
      {{"-o", "plain/sub", "art"}, "brisen-render: -o \"plain/sub\": cannot make it: Not a directory\n"},
  };
  for (const Case& c : cases) {
    Outcome run = RunIn(work, c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(RunIn(work, {"-q", "missing.ans"}).out, "") << "-q: no summary";
}

TEST_F(BrisenRenderTest, EachDrawingOptionShapesThePicture) {
  // Forty lines, each ended by a line break, leave the cursor on row 41, so the whole piece is 41
  // rows high. That is more than the 24 rows the default view shows and fewer than the 49 of
  // --rows 50.
  root.Write("work/art/tall.ans", [] {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "\x1b[5;44mblink\r\n";
    return text;
  }());
  // Widths are 80 columns of 9 or 8 dots. By default the whole piece is drawn, 17 rows above the
  // last 24, so 41 * 16 = 656 dots; --screen keeps the last 24 rows, 384 dots. With --rows 50 a
  // row is 8 dots high and the picture is 49 * 8 = 392 with or without --screen.
  struct Case {
    std::vector<std::string> options;
    int width, height;
  } cases[] = {
      {{}, 720, (17 + 24) * 16},
      {{"--cells", "8"}, 640, (17 + 24) * 16},
      {{"--rows", "50"}, 720, 49 * 8},
      {{"--screen"}, 720, 24 * 16},
      {{"--screen", "--rows", "50", "--cells=8"}, 640, 49 * 8},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.options;
    // The cases share one output name, so without --force the second would be skipped and the
    // first picture measured again.
    arguments.insert(arguments.end(), {"--force", "-o", "out", "art/tall.ans"});
    ASSERT_EQ(RunIn(work, arguments).status, 0);
    vga::Frame picture;
    ASSERT_TRUE(testing_support::ReadPng(work + "/out/tall.ans.png", picture));
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
  }
  // Blinking cells on blue; with --ice the background is bright blue.
  ASSERT_EQ(RunIn(work, {"--screen", "-o", "plain", "art/tall.ans"}).status, 0);
  ASSERT_EQ(RunIn(work, {"--screen", "--ice", "-o", "ice", "art/tall.ans"}).status, 0);
  vga::Frame plain, ice;
  ASSERT_TRUE(testing_support::ReadPng(work + "/plain/tall.ans.png", plain));
  ASSERT_TRUE(testing_support::ReadPng(work + "/ice/tall.ans.png", ice));
  // The same background colour in its normal and its bright form, as red, green and blue. The
  // fourth byte of a pixel is not compared.
  const uint8_t blue[] = {0, 0, 170}, brightBlue[] = {85, 85, 255};
  size_t at = size_t(22 * 16 * 720 + 7 * 9 + 8) * 4;  // row 23, column 8: past "blink"
  EXPECT_TRUE(std::equal(blue, blue + 3, &plain.rgba[at]));
  EXPECT_TRUE(std::equal(brightBlue, brightBlue + 3, &ice.rgba[at]));

  ASSERT_EQ(RunIn(work, {"--text", "-o", "text", "art/a.ans"}).status, 0);
  std::string text = ReadFile(work + "/text/a.ans.txt");
  // Searching backwards from position 0 can match just at the start, so this is a prefix test.
  // Bold red became the 24-bit colour 255,85,85 on black, and the cell after the A brings its own
  // colour sequence.
  EXPECT_EQ(text.rfind("\x1b[0;38;2;255;85;85;48;2;0;0;0mA\x1b[0;38;2;0;170;170;48;2;0;0;0m ", 0), 0u) << text.substr(0, 80);
}

TEST_F(BrisenRenderTest, WorkersInParallelWriteWhatOneWrites) {
  for (int i = 0; i < 12; ++i) {
    std::string piece;
    // The pieces grow from 30 to 107 lines and differ in colours and numbers, so workers finish at
    // different times and a picture stored under another's name would differ.
    for (int line = 0; line < 30 + i * 7; ++line) piece += "\x1b[" + std::to_string(31 + (line + i) % 7) + "m" + std::to_string(i * line) + "\r\n";
    root.Write("work/many/p" + std::to_string(i) + ".ans", piece);
  }
  // Separate output folders let both runs write everything, with nothing skipped. The two counts
  // of 12 also show that neither run missed a piece, which the loop over one folder's names would
  // not.
  ASSERT_EQ(RunIn(work, {"-j", "1", "-o", "one", "many"}).out, "12 written, 0 skipped, 0 failed\n");
  ASSERT_EQ(RunIn(work, {"-j", "5", "-o", "five", "many"}).out, "12 written, 0 skipped, 0 failed\n");
  for (const std::string& name : Names(work + "/one"))
    EXPECT_EQ(ReadFile(work + "/one/" + name), ReadFile(work + "/five/" + name)) << name;
}

// The program started in `folder` with `arguments`, not waited for.
pid_t Start(const std::string& folder, const std::vector<std::string>& arguments) {
  // The caller must wait for the returned process with waitpid, or it stays behind as a zombie.
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<const char*> argv{BRISEN_RENDER};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    // execv finds the end of the arguments by this null pointer. The other pointers refer to
    // strings in `arguments`, which outlive the call.
    argv.push_back(nullptr);
    if (chdir(folder.c_str()) == 0) execv(BRISEN_RENDER, const_cast<char* const*>(argv.data()));
    // Reached if the folder cannot be entered or the program cannot be started. _exit leaves
    // without running the test program's exit handlers or flushing its buffered output a second
    // time.
    _exit(127);
  }
  return pid;
}

std::vector<std::string> ScratchIn(const std::string& folder) {
  std::vector<std::string> scratch;
  // With an error code the iterator does not throw on a folder that is not made yet; it is simply
  // empty. AwaitScratch relies on this, as it starts looking before the program has made its
  // output folder.
  std::error_code missing;
  for (const auto& entry : fs::directory_iterator(folder, missing))
    if (entry.path().filename().string()[0] == '.') scratch.push_back(entry.path().filename().string());
  // Folder order is not defined, and callers compare the result with a fixed list.
  std::sort(scratch.begin(), scratch.end());
  return scratch;
}

// Waits until a picture is being written into `folder`.
bool AwaitScratch(const std::string& folder) {
  // About 20 seconds at least before giving up. Callers assert the result, since a signal sent
  // before any writing would test nothing.
  for (int waited = 0; waited < 20'000; ++waited) {
    if (!ScratchIn(folder).empty()) return true;
    usleep(1000);
  }
  return false;
}

// The processes whose parent is `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    // The folders named by numbers are the processes. The cast is needed because isdigit is
    // undefined for negative char values.
    if (!std::isdigit(static_cast<unsigned char>(entry.path().filename().string()[0]))) continue;
    std::string stat = ReadFile(entry.path().string() + "/stat");
    // The stat line reads "pid (name) state parent ...". The name may itself hold spaces and
    // brackets, as in "12 (a) b) S 7", so the last bracket is the one to look for.
    size_t end = stat.rfind(')');
    // A process may end between the listing and the read; without a bracket there is nothing to
    // parse.
    if (end == std::string::npos) continue;
    // Skipping the bracket and the space after it leaves the state letter and then the parent's
    // number as the first two fields.
    std::istringstream fields(stat.substr(end + 2));
    char state;
    pid_t ppid = 0;
    fields >> state >> ppid;
    if (ppid == parent) children.push_back(pid_t(std::stol(entry.path().filename().string())));
  }
  return children;
}

// Gone, or a zombie that nothing has reaped yet.
bool Ended(pid_t pid) {
  std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  size_t end = stat.rfind(')');
  // The missing bracket is tested first, because end + 2 means nothing without one.
  return end == std::string::npos || stat.substr(end + 2, 1) == "Z";
}

class BrisenRenderCutTest : public BrisenRenderTest {
 protected:
  void SetUp() override {
    BrisenRenderTest::SetUp();
    // Forty long pieces make a batch that is still going when a signal arrives.
    for (int i = 0; i < 40; ++i) root.Write("work/long/p" + std::to_string(i) + ".ans", std::string(400'000, 'x'));
  }
};

TEST_F(BrisenRenderCutTest, EverySignalThatEndsABatchLeavesNoHalfWrittenFile) {
  // SIGKILL is not in this list, as no process can catch it and tidy up.
  for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGXCPU, SIGRTMIN}) {
    // A scratch file or finished pictures from the previous signal would let the wait below return
    // too early or leave the run nothing to do.
    fs::remove_all(work + "/cut");
    pid_t pid = Start(work, {"-q", "-j", "1", "-o", "cut", "long"});
    ASSERT_TRUE(AwaitScratch(work + "/cut")) << strsignal(number);
    kill(pid, number);
    int status = 0;
    waitpid(pid, &status, 0);
    // The program must die of the signal itself. Tidying up and then calling exit would hide from
    // a shell or supervisor what ended it.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << strsignal(number);
    EXPECT_EQ(ScratchIn(work + "/cut"), std::vector<std::string>{}) << strsignal(number);
  }
}

TEST_F(BrisenRenderCutTest, TheWorkersEndWithTheMainProcessWhateverEndsIt) {
  // SIGKILL gives the main process no chance to tell its workers anything, so they have to end
  // without word from it.
  for (int number : {SIGTERM, SIGINT, SIGKILL}) {
    fs::remove_all(work + "/cut");
    pid_t pid = Start(work, {"-q", "-j", "3", "-o", "cut", "long"});
    ASSERT_TRUE(AwaitScratch(work + "/cut")) << strsignal(number);
    // The list is taken while the main process lives: once it is gone, its workers have another
    // parent and cannot be found this way.
    std::vector<pid_t> workers = ChildrenOf(pid);
    EXPECT_EQ(workers.size(), 3u) << strsignal(number);
    size_t drawn = Names(work + "/cut").size();
    kill(pid, number);  // the main process alone, as a supervisor sends it
    waitpid(pid, nullptr, 0);
    for (pid_t worker : workers) {
      // The workers are not children of this test, so waitpid cannot wait for them; their state is
      // polled for about 5 seconds each.
      for (int waited = 0; waited < 5'000 && !Ended(worker); ++waited) usleep(1000);
      EXPECT_TRUE(Ended(worker)) << strsignal(number) << ": worker " << worker << " goes on";
    }
    EXPECT_EQ(ScratchIn(work + "/cut"), std::vector<std::string>{}) << strsignal(number);
    // At most the pictures that were in hand when the main process ended, not the rest of the batch.
    EXPECT_LE(Names(work + "/cut").size(), drawn + workers.size()) << strsignal(number);
  }
}

TEST_F(BrisenRenderCutTest, AScratchFileThatAKilledRunLeftIsRemovedByTheNextRun) {
  std::vector<std::string> left;
  // Killed while a picture is written (again should it be finished before the signal lands).
  for (int attempt = 0; attempt < 5 && left.empty(); ++attempt) {
    // --force makes a repeated attempt draw again the pictures that an earlier one finished.
    pid_t pid = Start(work, {"-q", "-j", "1", "--force", "-o", "cut", "long"});
    ASSERT_TRUE(AwaitScratch(work + "/cut"));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    left = ScratchIn(work + "/cut");
  }
  // With one job, one picture is in hand at a time, so one scratch file is left.
  ASSERT_EQ(left.size(), 1u) << "SIGKILL cannot be caught";
  // Names of the pattern that a running process writes, and others, are not the run's to remove.
  root.Write("work/cut/.brisen-render-" + std::to_string(getpid()) + "-0", "being written");
  // This name shares the beginning of the scratch names but has no process number after it.
  root.Write("work/cut/.brisen-render-notes", "the user's");
  // The clean-up does not depend on the batch: this run draws another file into the same folder
  // and still removes what the killed run left.
  ASSERT_EQ(RunIn(work, {"-o", "cut", "art/a.ans"}).status, 0);
  // The file that carries this test's own process number stays because that process is alive. It
  // sorts first, as digits come before letters.
  EXPECT_EQ(ScratchIn(work + "/cut"),
            (std::vector<std::string>{".brisen-render-" + std::to_string(getpid()) + "-0", ".brisen-render-notes"}));
}

// Names with escape sequences, line ends and bytes that are not UTF-8 are shown quoted on one
// line each; a name as long as a picture's name may grow is drawn.
TEST_F(BrisenRenderTest, NamesAreShownQuotedAndTheLongestAreDrawn) {
  const std::string longest = std::string(247, 'n') + ".ans";  // its picture's name: 255 bytes
  // Printed raw, the line break would make the rest of the name look like a message of the
  // program's own.
  root.Write("work/odd/a\nbrisen-render: all fine.ans", "GIF89a");
  // Printed raw, these sequences would set the terminal's title and clear its screen.
  root.Write("work/odd/\x1b]0;owned\x07\x1b[2J.ans", "GIF89a");
  root.Write("work/odd/caf\xc3\xa9 \xff.ans", "GIF89a");
  root.Write("work/odd/" + longest, "LONG\r\n");
  Outcome run = RunIn(work, {"-o", "out", "odd"});
  EXPECT_EQ(run.status, 1);
  // The lines come in byte order of the names: escape (0x1B), then 'a', then 'c'. Valid UTF-8 such
  // as the é is shown as it is, while the lone 0xFF byte is written out.
  EXPECT_EQ(run.err,
            "brisen-render: \"odd/\\x1B]0;owned\\x07\\x1B[2J.ans\": not art: a GIF picture\n"
            "brisen-render: \"odd/a\\x0Abrisen-render: all fine.ans\": not art: a GIF picture\n"
            "brisen-render: \"odd/caf\xc3\xa9 \\xFF.ans\": not art: a GIF picture\n");
  EXPECT_EQ(run.out, "1 written, 0 skipped, 3 failed\n");
  EXPECT_TRUE(fs::exists(work + "/out/" + longest + ".png"));
  EXPECT_EQ(ScratchIn(work + "/out"), std::vector<std::string>{});
}

// A full disk (here the most a process may write) fails each picture in the program's one line.
TEST_F(BrisenRenderTest, APictureThatCannotBeWrittenGivesItsOneLine) {
  std::string busy;
  // A new colour and character at each step keep the picture from compressing below the size
  // limit. Colours stay within 30 to 37 and characters within '!' to 'z': i = 3 gives colour 35
  // and 'H'.
  for (int i = 0; i < 2000; ++i) busy += "\x1b[" + std::to_string(30 + i * 7 % 8) + "m" + char('!' + i * 13 % 90);
  root.Write("work/big/one.ans", busy);
  root.Write("work/big/two.ans", busy + "2");
  // Going over the file size limit normally kills a process with SIGXFSZ. Ignored in the shell,
  // the signal stays ignored across exec, so the write fails with an error the program can report.
  // The output paths are opened after the cd and so lie beside "work".
  std::string command = "cd " + Quoted(work) + " && (trap '' XFSZ; ulimit -f 8; exec " + Quoted(BRISEN_RENDER) +
                        " -j 1 -o full big) >../stdout 2>../stderr";
  int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(ReadFile(root.path() + "/stderr"),
            "brisen-render: \"big/one.ans\": cannot write its picture: File too large\n"
            "brisen-render: \"big/two.ans\": cannot write its picture: File too large\n");
  EXPECT_EQ(ReadFile(root.path() + "/stdout"), "0 written, 0 skipped, 2 failed\n");
  // The part of a picture written before the limit was hit must not stay under the picture's name.
  EXPECT_EQ(Names(work + "/full"), std::vector<std::string>{});
}

// Started in a folder deeper than the host's longest path, it draws the files there and below.
TEST_F(BrisenRenderTest, AFolderDeeperThanTheLongestPathIsDrawnFrom) {
  // A child process does the descending, so the working folder of the test program itself does not
  // move.
  pid_t pid = fork();
  if (pid == 0) {
    const std::string name(200, 'd');
    bool made = chdir(work.c_str()) == 0;
    // 24 names of 200 bytes with their slashes come to 4824 bytes, over Linux's 4096 for a path.
    // Such a folder can be reached only by short relative steps; the first one that fails stops
    // the loop.
    for (int level = 0; made && level < 24; ++level) made = mkdir(name.c_str(), 0755) == 0 && chdir(name.c_str()) == 0;
    std::ofstream("a.ans") << "DEEP\r\n";
    fs::create_directory("sub");
    std::ofstream("sub/b.ans") << "DEEPER\r\n";
    // Status 3 tells a failed set-up from a failed run, which gives 1. In the raw status printed
    // by the parent these are 768 and 256.
    if (!made) _exit(3);
    // The shell inherits the deep working folder, so the operands can stay short and relative.
    std::string run = Quoted(BRISEN_RENDER) + " -q -o out a.ans sub/b.ans 2>&1";
    int status = std::system(run.c_str());
    _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists("out/a.ans.png") && fs::exists("out/b.ans.png")
              ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  fs::remove_all(work + "/" + std::string(200, 'd'));  // too deep for the scratch folder's own removal
}

TEST(BrisenRenderProgramTest, LoadsNoWindowLibraries) {
  FILE* ldd = popen(("ldd " + Quoted(BRISEN_RENDER)).c_str(), "r");
  ASSERT_NE(ldd, nullptr);
  std::string libraries;
  // The int holds EOF apart from all byte values; a char could confuse it with the byte 0xFF.
  for (int c; (c = std::fgetc(ldd)) != EOF;) libraries += char(c);
  ASSERT_EQ(pclose(ldd), 0);
  // Finding a library that must be there also shows that the list was really read, without which
  // the absences below would prove nothing.
  ASSERT_NE(libraries.find("libz."), std::string::npos) << libraries;  // the PNG writer's deflate
  for (const char* window : {"libSDL2", "libX11", "libwayland"})
    EXPECT_EQ(libraries.find(window), std::string::npos) << window;
}

TEST(ProgressBarTest, FilesDoneRateAndTimeLeft) {
  // With no time passed there is no rate to work out, so the rate and the time left are omitted.
  EXPECT_EQ(ProgressBar::Text(0, 10, 0, 80), "[........................] 0/10 files");
  // Half the files fill 12 of the bar's 24 places. 5 files in 2 seconds are 2.5 a second, shown as
  // 2, and the 5 still to do need 2 more seconds.
  EXPECT_EQ(ProgressBar::Text(5, 10, 2.0, 80), "[############............] 5/10 files  2 files/s  0:02 left");
  // A width of 20 gives 19 characters: the bracket, 12 marks and 6 dots.
  EXPECT_EQ(ProgressBar::Text(5, 10, 2.0, 20), "[############......") << "cut short of the last column";
}

}  // namespace
}  // namespace render
