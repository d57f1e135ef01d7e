// The program over files and folders: what it writes where, what it tells, its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "render/progress_bar.h"
#include "tests/platform/vga/png_file.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/pack_builder.h"

namespace render {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Outcome {
  int status;
  std::string out, err;
};

std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The program run in `folder` (stderr not a terminal: no progress bar).
Outcome RunIn(const std::string& folder, const std::vector<std::string>& arguments) {
  std::string command = "cd " + Quoted(folder) + " && " + Quoted(BRISEN_RENDER);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  std::string out = folder + "/../stdout", err = folder + "/../stderr";
  int status = std::system((command + " >" + Quoted(out) + " 2>" + Quoted(err)).c_str());
  Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  fs::remove(out);
  fs::remove(err);
  return outcome;
}

// Every entry below a folder with its kind and, for files and links, size, contents' start and
// modification time (a folder's own time changes with the output folder made inside it).
std::map<std::string, std::string> Tree(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat info;
    lstat(entry.path().c_str(), &info);
    std::ostringstream what;
    what << info.st_mode;
    if (!S_ISDIR(info.st_mode)) what << " " << info.st_size << " " << info.st_mtim.tv_sec << "." << info.st_mtim.tv_nsec;
    if (S_ISREG(info.st_mode)) what << " " << ReadFile(entry.path()).substr(0, 64);
    tree[fs::relative(entry.path(), root).string()] = what.str();
  }
  return tree;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class BrisenRenderTest : public ::testing::Test {
 protected:
  // root/work is where the program runs; root/work/art holds the art.
  void SetUp() override {
    work = root.path() + "/work";
    root.Write("work/art/a.ans", "\x1b[1;31mA\r\n");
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
  auto before = Tree(root.path());
  Outcome run = RunIn(work, {"-o", "out/pictures", "art"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "4 written, 0 skipped, 0 failed\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Names(work + "/out/pictures"),
            (std::vector<std::string>{"a.ans.png", "b.AVT.png", "c.txt.png", "x.asc.png"}));
  auto after = Tree(root.path());
  for (auto& [path, what] : before) EXPECT_EQ(after[path], what) << path;
  for (auto& [path, what] : after)
    EXPECT_TRUE(before.count(path) || path.rfind("work/out", 0) == 0) << path << " written outside the output folder";
}

TEST_F(BrisenRenderTest, TheCurrentFolderByDefaultNeverBesideTheInput) {
  Outcome run = RunIn(work, {"art/a.ans"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(work + "/a.ans.png"));
  EXPECT_FALSE(fs::exists(work + "/art/a.ans.png"));
}

TEST_F(BrisenRenderTest, APictureThereIsSkippedUnlessForcedAndALinkThereIsReplacedNotFollowed) {
  ASSERT_EQ(RunIn(work, {"-o", "out", "art"}).status, 0);
  auto written = Tree(work + "/out");
  Outcome again = RunIn(work, {"-o", "out", "art"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "0 written, 4 skipped (there already; --force replaces them), 0 failed\n");
  EXPECT_EQ(Tree(work + "/out"), written);

  root.Write("victim", "keep me");
  fs::remove(work + "/out/a.ans.png");
  fs::create_symlink(root.path() + "/victim", work + "/out/a.ans.png");
  EXPECT_EQ(RunIn(work, {"-o", "out", "art/a.ans"}).out, "0 written, 1 skipped (there already; --force replaces them), 0 failed\n");
  Outcome forced = RunIn(work, {"--force", "-o", "out", "art"});
  EXPECT_EQ(forced.out, "4 written, 0 skipped, 0 failed\n");
  EXPECT_EQ(ReadFile(root.path() + "/victim"), "keep me");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(work + "/out/a.ans.png")));
  EXPECT_EQ(Names(work + "/out").size(), 4u) << "no scratch file left";
}

TEST_F(BrisenRenderTest, EachFailureIsOneLineAndTheStatusIsOne) {
  root.Write("work/other/a.ans", "the same name");
  root.Write("work/pic.ans", "GIF89a....");
  root.Write("work/self/z.ans", "Z");
  root.Write("work/self/z.ans.png", "an input too");
  root.MakeDir("work/none");
  Outcome run = RunIn(work, {"-o", "self", "--force", "missing.ans", "pic.ans", "none", "art/a.ans", "other/a.ans",
                             "self/z.ans", "self/z.ans.png"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "brisen-render: none: no art files in it\n"
            "brisen-render: missing.ans: cannot read it: No such file or directory\n"
            "brisen-render: pic.ans: not art: a GIF picture\n"
            "brisen-render: other/a.ans: its picture a.ans.png is made from art/a.ans already\n"
            "brisen-render: self/z.ans: its picture z.ans.png would replace an input file\n");
  EXPECT_EQ(run.out, "2 written, 0 skipped, 5 failed\n");
  EXPECT_EQ(ReadFile(work + "/self/z.ans.png"), "an input too");
}

// A pack as the archives serve them: members at its top and in a folder, a pack inside it, and
// members that are not art.
class BrisenRenderPackTest : public BrisenRenderTest {
 protected:
  void SetUp() override {
    BrisenRenderTest::SetUp();
    using testing_support::PackBytes;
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
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "brisen-render: art/Pack.zip/fake.ans: not art: a GIF picture\n");
  EXPECT_EQ(run.out, "2 written, 0 skipped, 1 failed\n");
  EXPECT_EQ(Names(work + "/out"), (std::vector<std::string>{"Pack.zip_A.ANS.png", "Pack.zip_Long Name.asc.png"}));
  auto after = Tree(root.path());
  for (auto& [path, what] : before) EXPECT_EQ(after[path], what) << path;
  for (auto& [path, what] : after)
    EXPECT_TRUE(before.count(path) || path.rfind("work/out", 0) == 0) << path << " written outside the output folder";
}

TEST_F(BrisenRenderPackTest, AMemberByItsPathInAnyCaseIsNamedAsThePackStoresIt) {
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
    fs::remove_all(work + "/out");
    Outcome run = RunIn(work, {"--text", "-o", "out", c.operand});
    EXPECT_EQ(run.status, 0) << c.operand << ": " << run.err;
    ASSERT_EQ(Names(work + "/out"), std::vector<std::string>{c.picture}) << c.operand;
    std::string picture = ReadFile(work + "/out/" + c.picture);
    EXPECT_EQ(picture.substr(picture.find('m') + 1, c.text.size()), c.text) << c.operand;
  }
}

TEST_F(BrisenRenderPackTest, BadPacksAndMissingMembersGiveOneLineEach) {
  std::string pack = ReadFile(work + "/art/Pack.zip");
  root.Write("work/broken.zip", pack.substr(0, pack.size() / 2));
  root.Write("work/empty.zip", "");
  root.Write("work/odd.zip", testing_support::WithMethod(testing_support::PackBytes({{"A.ANS", "A", true},
                                                                                    {"B.ANS", "B", false, true}}),
                                                         0, 99));
  Outcome run = RunIn(work, {"-o", "out", "art/Pack.zip/NONE.ANS", "art/Pack.zip/A.ANS/X", "broken.zip",
                             "broken.zip/A.ANS", "empty.zip", "odd.zip"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "brisen-render: art/Pack.zip/NONE.ANS: no such member in the pack\n"
            "brisen-render: art/Pack.zip/A.ANS/X: no such member in the pack\n"
            "brisen-render: broken.zip: no art members in it (or it cannot be read as a pack)\n"
            "brisen-render: broken.zip/A.ANS: no such member in the pack\n"
            "brisen-render: empty.zip: no art members in it (or it cannot be read as a pack)\n"
            "brisen-render: odd.zip: no art members in it (or it cannot be read as a pack)\n");
  EXPECT_EQ(run.out, "0 written, 0 skipped, 6 failed\n");
  EXPECT_FALSE(fs::exists(work + "/out/broken.zip_A.ANS.png"));
}

// The workers read one pack side by side, every member sound every time.
TEST_F(BrisenRenderTest, WorkersInParallelReadEveryMemberOfAPack) {
  std::string piece;
  for (int line = 0; line < 60; ++line) piece += "\x1b[" + std::to_string(31 + line % 7) + "mline " + std::to_string(line) + "\r\n";
  std::vector<testing_support::PackMemberSpec> members;
  for (int i = 0; i < 2000; ++i) members.push_back({"P" + std::to_string(i) + ".ANS", piece});
  root.Write("work/many.zip", testing_support::PackBytes(members));
  for (int run = 0; run < 3; ++run) {
    Outcome outcome = RunIn(work, {"-j", "8", "--text", "--force", "-o", "out", "many.zip"});
    EXPECT_EQ(outcome.out, "2000 written, 0 skipped, 0 failed\n") << outcome.err.substr(0, 400);
  }
}

TEST_F(BrisenRenderTest, BadArgumentsAndAnUnusableOutputFolderGiveTwo) {
  root.Write("work/plain", "a file");
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{}, "brisen-render: no files given (see brisen-render --help)\n"},
      {{"--cells", "10", "art"}, "brisen-render: --cells takes 9 or 8, not \"10\" (see brisen-render --help)\n"},
      {{"-o", "plain", "art"}, "brisen-render: -o plain: not a folder\n"},
      {{"-o", "plain/sub", "art"}, "brisen-render: -o plain/sub: cannot make it: Not a directory\n"},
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
  root.Write("work/art/tall.ans", [] {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "\x1b[5;44mblink\r\n";
    return text;
  }());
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
  const uint8_t blue[] = {0, 0, 170}, brightBlue[] = {85, 85, 255};
  size_t at = size_t(22 * 16 * 720 + 7 * 9 + 8) * 4;  // row 23, column 8: past "blink"
  EXPECT_TRUE(std::equal(blue, blue + 3, &plain.rgba[at]));
  EXPECT_TRUE(std::equal(brightBlue, brightBlue + 3, &ice.rgba[at]));

  ASSERT_EQ(RunIn(work, {"--text", "-o", "text", "art/a.ans"}).status, 0);
  std::string text = ReadFile(work + "/text/a.ans.txt");
  EXPECT_EQ(text.rfind("\x1b[0;38;2;255;85;85;48;2;0;0;0mA\x1b[0;38;2;0;170;170;48;2;0;0;0m ", 0), 0u) << text.substr(0, 80);
}

TEST_F(BrisenRenderTest, WorkersInParallelWriteWhatOneWrites) {
  for (int i = 0; i < 12; ++i) {
    std::string piece;
    for (int line = 0; line < 30 + i * 7; ++line) piece += "\x1b[" + std::to_string(31 + (line + i) % 7) + "m" + std::to_string(i * line) + "\r\n";
    root.Write("work/many/p" + std::to_string(i) + ".ans", piece);
  }
  ASSERT_EQ(RunIn(work, {"-j", "1", "-o", "one", "many"}).out, "12 written, 0 skipped, 0 failed\n");
  ASSERT_EQ(RunIn(work, {"-j", "5", "-o", "five", "many"}).out, "12 written, 0 skipped, 0 failed\n");
  for (const std::string& name : Names(work + "/one"))
    EXPECT_EQ(ReadFile(work + "/one/" + name), ReadFile(work + "/five/" + name)) << name;
}

TEST_F(BrisenRenderTest, ABatchCutShortLeavesNoHalfWrittenFile) {
  for (int i = 0; i < 40; ++i) root.Write("work/long/p" + std::to_string(i) + ".ans", std::string(400'000, 'x'));
  std::string out = work + "/cut";
  for (int wait : {20'000, 60'000, 150'000}) {
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(work.c_str()) == 0) execl(BRISEN_RENDER, BRISEN_RENDER, "-q", "-j", "1", "--force", "-o", "cut", "long", nullptr);
      _exit(127);
    }
    usleep(useconds_t(wait));
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << wait;
    if (!fs::exists(out)) continue;
    for (const std::string& name : Names(out)) EXPECT_NE(name[0], '.') << name << " left after " << wait << " us";
  }
}

TEST(BrisenRenderProgramTest, LoadsNoWindowLibraries) {
  FILE* ldd = popen(("ldd " + Quoted(BRISEN_RENDER)).c_str(), "r");
  ASSERT_NE(ldd, nullptr);
  std::string libraries;
  for (int c; (c = std::fgetc(ldd)) != EOF;) libraries += char(c);
  ASSERT_EQ(pclose(ldd), 0);
  ASSERT_NE(libraries.find("libpng"), std::string::npos) << libraries;
  for (const char* window : {"libSDL2", "libX11", "libwayland"})
    EXPECT_EQ(libraries.find(window), std::string::npos) << window;
}

TEST(ProgressBarTest, FilesDoneRateAndTimeLeft) {
  EXPECT_EQ(ProgressBar::Text(0, 10, 0, 80), "[........................] 0/10 files");
  EXPECT_EQ(ProgressBar::Text(5, 10, 2.0, 80), "[############............] 5/10 files  2 files/s  0:02 left");
  EXPECT_EQ(ProgressBar::Text(5, 10, 2.0, 20), "[############......") << "cut short of the last column";
}

}  // namespace
}  // namespace render
