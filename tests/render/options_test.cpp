// The command line: every option, its values, and the bad arguments that end the run with 2.
#include "render/options.h"

#include <gtest/gtest.h>

namespace render {
namespace {

// One command line mixes the accepted spellings: a value as the next argument (--cells 8), after
// an equals sign (--rows=50) and attached to a short option (-j3). The bare "--" ends the options,
// so -odd.ans is taken as an input although it starts with a dash.
TEST(OptionsTest, OptionsAndOperands) {
  Request request = ReadArguments({"-o", "out", "--force", "--cells", "8", "--rows=50", "--screen", "--ice", "--text",
                                   "-j3", "-q", "a.ans", "--", "-odd.ans"});
  // An exitStatus of -1 means the arguments were accepted and the run goes on. The test stops here
  // otherwise, with the parser's message, since the checks after it assume accepted arguments.
  ASSERT_EQ(request.exitStatus, -1) << request.message;
  const Options& o = request.options;
  EXPECT_EQ(o.outputDir, "out");
  EXPECT_TRUE(o.force && o.piece.screenOnly && o.drawing.ice && o.text && o.quiet);
  EXPECT_EQ(o.drawing.cellWidth, 8);
  EXPECT_EQ(o.piece.rows, 50);
  EXPECT_EQ(o.jobs, 3);
  EXPECT_EQ(o.inputs, (std::vector<std::string>{"a.ans", "-odd.ans"}));

  const Options archive =
      ReadArguments({"-r", "--trim", "--sauce", "--manifest", "m.jsonl", "--shard=3/16", "art"}).options;
  EXPECT_TRUE(archive.recursive && archive.trim && archive.sauce);
  EXPECT_EQ(archive.manifest, "m.jsonl");
  // This has to stop the test when no shard was parsed, because the next lines dereference it.
  ASSERT_TRUE(archive.shard);
  EXPECT_EQ(archive.shard->part, 3);
  EXPECT_EQ(archive.shard->parts, 16);
  // 1/1 is the smallest shard that satisfies 1 <= K <= N, and a lone dash is accepted as the
  // manifest's value.
  EXPECT_TRUE(ReadArguments({"--recursive", "--manifest=-", "--shard", "1/1", "art"}).options.recursive);

  Options defaults = ReadArguments({"art"}).options;
  EXPECT_EQ(defaults.outputDir, ".");
  EXPECT_EQ(defaults.drawing.cellWidth, 9);
  EXPECT_EQ(defaults.piece.rows, 25);
  // Zero lies outside the 1 to 1024 that -j accepts, so it tells "not given" apart from any count
  // a user can ask for.
  EXPECT_EQ(defaults.jobs, 0);
  EXPECT_FALSE(defaults.force || defaults.piece.screenOnly || defaults.drawing.ice || defaults.text || defaults.quiet ||
               defaults.recursive || defaults.trim || defaults.sauce);
  EXPECT_EQ(defaults.manifest, "");
  EXPECT_FALSE(defaults.shard);
  // The output folder is given twice in two spellings and the later one wins, so "out" gives way
  // to "o2".
  EXPECT_EQ(ReadArguments({"-oout", "--output=o2", "-j", "2", "x"}).options.outputDir, "o2");
}

TEST(OptionsTest, HelpAndVersionEndAtOnce) {
  for (const char* argument : {"--help", "-h"}) {
    // The unknown option after the help option would end the run with 2 by itself; status 0 shows
    // that parsing stopped before it.
    Request request = ReadArguments({"x.ans", argument, "--bogus"});
    EXPECT_EQ(request.exitStatus, 0);
    // Searching backwards from position 0 can match only at the start, so this checks the first
    // line and leaves the rest of the help text free to change.
    EXPECT_EQ(request.message.rfind("Usage: brisen-render [OPTION]... FILE...\n", 0), 0u);
  }
  Request version = ReadArguments({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.message, "brisen-render (BrisenView) 2.0\n");
}

// Each list must give status 2 and one exact message. Control bytes in a quoted argument come back
// as \x and two hex digits, so a value of 2, line feed, 5 is shown as 2\x0A5.
TEST(OptionsTest, BadArguments) {
  struct Case {
    std::vector<std::string> arguments;
    // Only the middle of the message: the loop puts the program's name before it and the help hint
    // with the line end after it.
    const char* message;
  } cases[] = {
      {{}, "no files given"},
      {{"-q"}, "no files given"},
      {{"--bogus", "x"}, "unknown option \"--bogus\""},
      {{"--\x1b]0;title\x07"}, "unknown option \"--\\x1B]0;title\\x07\""},
      {{"-x", "x"}, "unknown option \"-x\""},
      {{"x", "-o"}, "-o needs a value"},
      {{"x", "-o", ""}, "-o needs a folder"},
      {{"x", "--cells", "7"}, "--cells takes 9 or 8, not \"7\""},
      {{"x", "--cells=9x"}, "--cells takes 9 or 8, not \"9x\""},
      {{"x", "--rows", "43"}, "--rows takes 25 or 50, not \"43\""},
      {{"x", "--rows", "2\n5"}, "--rows takes 25 or 50, not \"2\\x0A5\""},
      {{"x", "-j", "0"}, "-j takes a number of files at once from 1 to 1024, not \"0\""},
      {{"x", "-j", "many"}, "-j takes a number of files at once from 1 to 1024, not \"many\""},
      {{"x", "-j99999"}, "-j takes a number of files at once from 1 to 1024, not \"99999\""},
      {{"x", "--manifest", ""}, "--manifest needs a file"},
      {{"x", "--manifest"}, "--manifest needs a value"},
      {{"x", "--shard", "0/4"}, "--shard takes K/N, part K of N parts (1 <= K <= N), not \"0/4\""},
      {{"x", "--shard", "5/4"}, "--shard takes K/N, part K of N parts (1 <= K <= N), not \"5/4\""},
      {{"x", "--shard", "4"}, "--shard takes K/N, part K of N parts (1 <= K <= N), not \"4\""},
      {{"x", "--shard", "1/"}, "--shard takes K/N, part K of N parts (1 <= K <= N), not \"1/\""},
      {{"x", "--shard=-1/-1"}, "--shard takes K/N, part K of N parts (1 <= K <= N), not \"-1/-1\""},
  };
  for (const Case& c : cases) {
    Request request = ReadArguments(c.arguments);
    EXPECT_EQ(request.exitStatus, 2) << c.message;
    EXPECT_EQ(request.message, std::string("brisen-render: ") + c.message + " (see brisen-render --help)\n");
  }
}

}  // namespace
}  // namespace render
