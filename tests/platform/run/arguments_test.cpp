#include "platform/run/arguments.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/machine_fixture.h"

namespace {

using run::Operand;
using testing_support::TempDir;

constexpr run::ProgramInfo kViewer{"viewer", "Views art.", Operand::FolderOrFile, "  Esc  quit\n"};
constexpr run::ProgramInfo kSplash{"splash", "Shows a splash.", Operand::Folder, "  any key  go on\n"};

TEST(Arguments, EachFormStartsWhereItSaysOrStopsWithItsStatus) {
  TempDir dir;
  dir.Write("art/long file name.ans", "x");
  dir.Write("top.ans", "x");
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
    std::string what = c.arguments.empty() ? "(none)" : c.arguments.front();
    run::StartRequest request = run::ReadArguments(c.arguments, c.info);
    EXPECT_EQ(request.exitStatus, c.status) << what;
    EXPECT_EQ(request.hostStartDir, c.startDir) << what;
    EXPECT_EQ(request.hostStartFile, c.startFile) << what;
    EXPECT_NE(request.message.find(c.message), std::string::npos) << what << ": " << request.message;
    if (c.status == 2) {
      EXPECT_EQ(request.message.find('\n'), request.message.size() - 1) << "one line: " << what;
    }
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
  size_t from = help.find("Example art: ") + 13;
  std::string gallery = help.substr(from, help.find('\n', from) - from);
  EXPECT_TRUE(std::filesystem::exists(gallery + "/BRI-VIEW.DSC")) << gallery;
}

TEST(Arguments, AFileInTheCurrentFolderStartsThere) {
  TempDir dir;
  dir.Write("here.ans", "x");
  std::string before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  run::StartRequest here = run::ReadArguments({"here.ans"}, kViewer);
  std::filesystem::current_path(before);
  EXPECT_EQ(here.exitStatus, -1);
  EXPECT_EQ(here.hostStartDir, "");
  EXPECT_EQ(here.hostStartFile, "here.ans");
}

}  // namespace
