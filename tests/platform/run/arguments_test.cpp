/*
 * Runs run::ReadArguments on lists of arguments and checks the request it returns: the exit
 * status, the host folder and file to start from, the message and, for a program with options of
 * its own, the options read. A status of -1 means that the program is to start, 0 that its help or
 * version was asked for, and 2 that an argument was refused. The three tables hand each result to
 * ExpectStart; the paths that have to exist are made in a temporary folder first.
 */
#include "platform/run/arguments.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/machine_fixture.h"
#include "tests/support/pack_builder.h"

namespace {

using run::Operand;
using testing_support::TempDir;

// The operand kind is what the tables play on: a folder starts both programs, while a file such as
// TOP.ANS in a pack starts kViewer and is refused by kSplash.
constexpr run::ProgramInfo kViewer{"viewer", "Views art.", Operand::FolderOrFile, "  Esc  quit\n"};
constexpr run::ProgramInfo kSplash{"splash", "Shows a splash.", Operand::Folder, "  any key  go on\n"};

// Where a request starts, or its status and a part of its message (one line for a bad argument).
void ExpectStart(const run::StartRequest& request, int status, const std::string& startDir,
                 const std::string& startFile, const std::string& message, const std::string& what) {
  EXPECT_EQ(request.exitStatus, status) << what;
  EXPECT_EQ(request.hostStartDir, startDir) << what;
  EXPECT_EQ(request.hostStartFile, startFile) << what;
  // An empty part is found at position 0, so a case that gives "" leaves the message unchecked.
  EXPECT_NE(request.message.find(message), std::string::npos) << what << ": " << request.message;
  // The first line feed has to be the last character, so a file name whose own line feed got
  // through unescaped would split the message and fail here.
  if (status == 2) {
    EXPECT_EQ(request.message.find('\n'), request.message.size() - 1) << "one line: " << what;
  }
}

// After "--" a word that begins with dashes is a path, so "--help" is then looked up as a file and
// not found. Without it, --version counts even after an operand: {art, "--version"} gives status
// 0, not a start in art.
TEST(Arguments, EachFormStartsWhereItSaysOrStopsWithItsStatus) {
  TempDir dir;
  dir.Write("art/long file name.ans", "x");
  dir.Write("top.ans", "x");
  // A FIFO exists but is neither a folder nor a regular file. If it could not be made, its case
  // would meet the message for a missing file instead.
  ASSERT_EQ(mkfifo((dir.path() + "/pipe").c_str(), 0644), 0);
  std::string art = dir.path() + "/art";
  struct Case {
    const run::ProgramInfo& info;
    std::vector<std::string> arguments;
    int status;
    std::string startDir, startFile, message;  // message: a part of it
  } cases[] = {
      {kViewer, {}, -1, "", "", ""},
      {kViewer, {art}, -1, art, "", ""},
      {kViewer, {art + "/long file name.ans"}, -1, art, "long file name.ans", ""},
      {kViewer, {"relative.ans"}, 2, "", "", "viewer: cannot open \"relative.ans\": No such file or directory"},
      {kViewer, {"--", "--help"}, 2, "", "", "cannot open \"--help\""},
      {kViewer, {dir.path() + "/missing"}, 2, "", "", "No such file or directory (see viewer --help)\n"},
      {kViewer, {dir.path() + "/pipe"}, 2, "", "", "is not a folder or a file"},
      // Names reach the terminal quoted, their control bytes and invalid UTF-8 escaped.
      {kViewer, {"a\nviewer: all fine.ans"}, 2, "", "", "cannot open \"a\\x0Aviewer: all fine.ans\": No such"},
      {kViewer, {"\x1b]0;owned\x07\x1b[2J\xff caf\xc3\xa9"}, 2, "", "",
       "cannot open \"\\x1B]0;owned\\x07\\x1B[2J\\xFF caf\xc3\xa9\""},
      {kViewer, {"--\x1b[2J"}, 2, "", "", "unknown option \"--\\x1B[2J\""},
      {kViewer, {art, art}, 2, "", "", "viewer: too many arguments"},
      {kViewer, {"--frobnicate"}, 2, "", "", "viewer: unknown option \"--frobnicate\""},
      {kViewer, {"-x", art}, 2, "", "", "unknown option \"-x\""},
      {kViewer, {"--help"}, 0, "", "", "Usage: viewer [OPTION] [DIR | FILE]\nViews art.\n"},
      {kViewer, {"-h"}, 0, "", "", "FILE's folder with FILE selected"},
      {kViewer, {art, "--version"}, 0, "", "", "viewer (BrisenView) "},
      {kSplash, {art}, -1, art, "", ""},
      {kSplash, {"--help"}, 0, "", "", "Usage: splash [OPTION] [DIR]\n"},
      {kSplash, {dir.path() + "/top.ans"}, 2, "", "", "top.ans\" is not a folder"},
  };
  for (const Case& c : cases) {
    // front() on an empty vector is undefined, so the case without arguments gets a label of its
    // own.
    std::string what = c.arguments.empty() ? "(none)" : c.arguments.front();
    ExpectStart(run::ReadArguments(c.arguments, c.info), c.status, c.startDir, c.startFile, c.message, what);
  }
}

TEST(Arguments, TheHelpHoldsTheKeysTheFilesReadAndTheEnvironment) {
  std::string help = run::ReadArguments({"--help"}, kViewer).message;
  for (const char* part : {"  Esc  quit\n", "Alt+Enter", "BRISEN_DISPLAY", "BRISEN_MACHINE", "BRISEN_SCRIPT",
                           "BRISEN_SHOTS", "BRISEN_AUDIO", "Exit status"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
  EXPECT_EQ(help.find("Example art"), std::string::npos) << "a program without any";

  // Run from its build, the program names the source tree's gallery; installed, its own (the install test).
  constexpr run::ProgramInfo kWithArt{"viewer", "Views art.", Operand::FolderOrFile, "  Esc  quit\n",
                                      "Reads art.\n", "viewer/gallery"};
  help = run::ReadArguments({"--help"}, kWithArt).message;
  EXPECT_NE(help.find("\n\nReads art.\nExample art: "), std::string::npos) << help;
  // 13 is the length of "Example art: ", so the path runs from there to the end of its line.
  size_t from = help.find("Example art: ") + 13;
  std::string gallery = help.substr(from, help.find('\n', from) - from);
  EXPECT_TRUE(std::filesystem::exists(gallery + "/BRI-VIEW.DSC")) << gallery;
}

TEST(Arguments, AFileInTheCurrentFolderStartsThere) {
  TempDir dir;
  dir.Write("here.ans", "x");
  std::string before = std::filesystem::current_path();
  // The current folder belongs to the whole process. It is put back right after the call and
  // before the checks, so that later tests resolve their relative paths as before.
  std::filesystem::current_path(dir.path());
  run::StartRequest here = run::ReadArguments({"here.ans"}, kViewer);
  std::filesystem::current_path(before);
  EXPECT_EQ(here.exitStatus, -1);
  EXPECT_EQ(here.hostStartDir, "");
  EXPECT_EQ(here.hostStartFile, "here.ans");
}

// An option's check returns an empty string for a value it accepts, and otherwise the words that
// follow "must be" in the error: "0" is below '1', which gives "--level must be a digit 1 to 9,
// not "0"".
std::string OneToNine(const std::string& value) { return value.size() == 1 && value[0] >= '1' ? "" : "a digit 1 to 9"; }
// A null value name makes an option that takes no value, so --flag=yes is refused. The last field,
// true, makes the value the path to start from as well: --show art/a.ans starts in art with a.ans,
// and a further path is then one argument too many.
constexpr run::ProgramOption kOptions[] = {
    {"level", "N", "a level", OneToNine},
    {"flag", nullptr, "a flag"},
    {"show", "FILE", "show FILE first", nullptr, true},
};
// The two nulls stand where kWithArt has its text on art and its gallery.
constexpr run::ProgramInfo kOptioned{"viewer", "Views art.", Operand::FolderOrFile, "  Esc  quit\n", nullptr, nullptr, kOptions};

using Options = std::vector<std::pair<std::string, std::string>>;

// Options are kept in the order given, repeats included: --level=4 --level 5 yields both pairs,
// and a flag is paired with an empty value. A refused request carries no options, not even the
// good ones before the mistake.
TEST(Arguments, AProgramsOwnOptionsWithTheirValuesOrOneLineOnWhatIsWrong) {
  TempDir dir;
  dir.Write("art/a.ans", "x");
  std::string art = dir.path() + "/art";
  struct Case {
    std::vector<std::string> arguments;
    int status;
    Options options;
    std::string startDir, startFile, message;  // message: a part of it
  } cases[] = {
      {{"--level", "3", "--flag", art}, -1, {{"level", "3"}, {"flag", ""}}, art, "", ""},
      {{"--level=4", "--level", "5"}, -1, {{"level", "4"}, {"level", "5"}}, "", "", ""},
      {{"--show", art + "/a.ans", "--flag"}, -1, {{"show", art + "/a.ans"}, {"flag", ""}}, art, "a.ans", ""},
      {{"--level"}, 2, {}, "", "", "viewer: --level needs a value (N) (see viewer --help)\n"},
      {{"--level", "0"}, 2, {}, "", "", "viewer: --level must be a digit 1 to 9, not \"0\" (see viewer --help)\n"},
      {{"--level=\x1b[2J"}, 2, {}, "", "", "not \"\\x1B[2J\""},
      {{"--flag=yes"}, 2, {}, "", "", "viewer: --flag takes no value"},
      {{"--flagged"}, 2, {}, "", "", "unknown option \"--flagged\""},
      {{"--show", art}, -1, {{"show", art}}, art, "", ""},
      {{"--show", art + "/gone.ans"}, 2, {}, "", "", "cannot open"},
      {{"--show", art + "/a.ans", art}, 2, {}, "", "", "too many arguments"},
      {{"--", "--level"}, 2, {}, "", "", "cannot open \"--level\""},
  };
  for (const Case& c : cases) {
    run::StartRequest request = run::ReadArguments(c.arguments, kOptioned);
    ExpectStart(request, c.status, c.startDir, c.startFile, c.message, c.arguments.front());
    EXPECT_EQ(request.options, c.options) << c.arguments.front();
  }
  std::string help = run::ReadArguments({"--help"}, kOptioned).message;
  for (const char* line : {"      --level N                 a level\n", "      --flag                    a flag\n"})
    EXPECT_NE(help.find(line), std::string::npos) << line << help;
}

// The host sees no path through a pack; the drive does, and so does the command line.
TEST(Arguments, AFileOrAFolderInsideAPackStartsThereAsOnTheDisk) {
  TempDir dir;
  dir.Write("art/PACK.ZIP", testing_support::PackBytes({{"IN/DEEP.ANS", "deep"}, {"TOP.ANS", "top"}}));
  std::string pack = dir.path() + "/art/PACK.ZIP";
  // A slash at the end decides how the pack is seen: kViewer given PACK.ZIP starts in art with the
  // pack as its file, but given PACK.ZIP/ it starts inside. The slash stays in the start folder as
  // it was typed.
  struct Case {
    const run::ProgramInfo& info;
    std::string path;
    int status;
    std::string startDir, startFile, message;
  } cases[] = {
      {kViewer, pack + "/TOP.ANS", -1, pack, "TOP.ANS", ""},
      {kViewer, pack + "/IN/DEEP.ANS", -1, pack + "/IN", "DEEP.ANS", ""},
      {kViewer, pack + "/IN", -1, pack + "/IN", "", ""},
      {kViewer, pack + "/", -1, pack + "/", "", ""},
      {kSplash, pack + "/IN/", -1, pack + "/IN/", "", ""},
      {kSplash, pack + "/TOP.ANS", 2, "", "", "TOP.ANS\" is not a folder"},
      {kViewer, pack + "/GONE.ANS", 2, "", "", "cannot open \"" + pack + "/GONE.ANS\": No such file or directory"},
      {kViewer, pack + "/TOP.ANS/X", 2, "", "", "No such file or directory"},
      // Names as the pack stores them: brisen-render's looser matching is not the programs'.
      {kViewer, pack + "/top.ans", 2, "", "", "No such file or directory"},
      {kOptioned, "--show=" + pack + "/IN/DEEP.ANS", -1, pack + "/IN", "DEEP.ANS", ""},
      // The pack itself: the viewer's operand selects it in its folder; shown at once, it is gone
      // into as Enter goes into it, and a program that takes a folder starts in it.
      {kViewer, pack, -1, dir.path() + "/art", "PACK.ZIP", ""},
      {kOptioned, "--show=" + pack, -1, pack, "", ""},
      {kSplash, pack, -1, pack, "", ""},
  };
  for (const Case& c : cases) {
    ExpectStart(run::ReadArguments({c.path}, c.info), c.status, c.startDir, c.startFile, c.message, c.path);
  }
}

}  // namespace
