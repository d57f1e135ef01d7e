/*
 * Feeds script text to headless::ParseScript and checks the steps or the error that come back. A
 * good script gives one Step for each line that holds a command, with the fields of its kind
 * filled in. A bad one returns false, leaves the step list empty and puts a message in the error
 * string that starts with the line number.
 */
#include <gtest/gtest.h>

#include "platform/display/headless/headless.h"

namespace {

using headless::Step;

TEST(ParseScript, ReadsEveryKindOfStep) {
  std::vector<Step> steps;
  std::string error;
  // Thirteen lines give eleven steps, as the comment line and the blank line give none. A # starts
  // a comment except inside quotes, and indentation, a carriage return or a missing final newline
  // makes no difference.
  ASSERT_TRUE(headless::ParseScript("# a session\n"
                                    "wait 2.5            # machine seconds\n"
                                    "\n"
                                    "key Enter\r\n"
                                    "  key Shift+Tab\n"
                                    "type \"*.gif #1 \\\"x\\\"\"\n"
                                    "type abc\n"
                                    "key \"#\"\n"
                                    "move 10 20\n"
                                    "click 1 25 right\n"
                                    "click 80 1\n"
                                    "shot browser-1.x\n"
                                    "wait 0",
                                    steps, error))
      << error;
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps[0].kind, Step::Wait);
  EXPECT_EQ(steps[0].seconds, 2.5);
  EXPECT_EQ(steps[1].kind, Step::Key);
  EXPECT_EQ(steps[1].text, "Enter");
  EXPECT_EQ(steps[2].text, "Shift+Tab");
  EXPECT_EQ(steps[3].kind, Step::Type);
  // The parser strips the outer quotes and turns each \" into a plain quote.
  EXPECT_EQ(steps[3].text, "*.gif #1 \"x\"");
  EXPECT_EQ(steps[4].text, "abc");
  EXPECT_EQ(steps[5].text, "#");
  EXPECT_EQ(steps[6].kind, Step::Move);
  EXPECT_EQ(steps[6].col, 10);
  EXPECT_EQ(steps[6].row, 20);
  EXPECT_EQ(steps[7].kind, Step::Click);
  // This is the button's index, not its bit: right is 1 here, while mouse::GetStatus reports it as
  // 2.
  EXPECT_EQ(steps[7].button, 1);
  EXPECT_EQ(steps[8].col, 80);
  EXPECT_EQ(steps[8].button, 0) << "left by default";
  EXPECT_EQ(steps[9].kind, Step::Shot);
  EXPECT_EQ(steps[9].text, "browser-1.x");
  EXPECT_EQ(steps[10].seconds, 0);
}

TEST(ParseScript, AnEmptyScriptHasNoSteps) {
  // The list starts with a leftover step, so it ends empty only if ParseScript clears what the
  // caller passed in.
  std::vector<Step> steps{Step{}};
  std::string error;
  EXPECT_TRUE(headless::ParseScript("", steps, error));
  EXPECT_TRUE(headless::ParseScript("# nothing\n\n   \n", steps, error));
  EXPECT_TRUE(steps.empty());
}

TEST(ParseScript, AByteOrderMarkBeforeTheFirstStepIsNoPartOfIt) {
  std::vector<Step> steps;
  std::string error;
  ASSERT_TRUE(headless::ParseScript("\xEF\xBB\xBFwait 1\r\nshot x\r\n", steps, error)) << error;
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].seconds, 1);
  // The mark is skipped only at the very start of the text; on a later line it belongs to the word
  // and makes the step unknown.
  EXPECT_FALSE(headless::ParseScript("wait 1\n\xEF\xBB\xBFwait 1\n", steps, error));
  // rfind with position 0 can match only at the start, so this is a test for a prefix.
  EXPECT_EQ(error.rfind("line 2: unknown step", 0), 0u) << error;
}

TEST(ParseScript, NamesTheLineOfABadStep) {
  // Blank lines count towards the line number, as the third line of "\n\nkey Enterr" shows.
  // Numbers must be finite, not negative and used up to their last character, so "nan", "-1" and
  // "2s" all fail. A shot's name becomes a file name, so a path or a leading dot is refused.
  struct Case {
    const char* script;
    // Only the start of the message, so a case may stop before the full wording.
    const char* error;
  } cases[] = {
      {"jump 3", "line 1: unknown step \"jump\""},
      {"wait 1\nwait", "line 2: expected \"wait SECONDS\""},
      {"wait -1", "line 1: \"-1\" is not a number of seconds"},
      {"wait soon", "line 1: \"soon\" is not a number of seconds"},
      {"wait 2s", "line 1: \"2s\" is not a number of seconds"},
      {"wait nan", "line 1: \"nan\" is not a number of seconds"},
      {"\n\nkey Enterr", "line 3: unknown key \"Enterr\""},
      {"key Enter Esc", "line 1: expected \"key NAME\""},
      {"type \"abc", "line 1: a quote is not closed"},
      {"type \"caf\xC3\xA9\"", "line 1: no key types the character"},
      {"move 0 5", "line 1: the cell must be a column from 1 to 80 and a row from 1 to 50"},
      {"move 81 5", "line 1: the cell must be"},
      {"move 5 51", "line 1: the cell must be"},
      {"move 5", "line 1: expected \"move COLUMN ROW\""},
      {"click 5 5 middle", "line 1: the button must be left or right"},
      {"shot", "line 1: expected \"shot NAME\""},
      {"shot ../escape", "line 1: a shot name is letters"},
      {"shot /tmp/x", "line 1: a shot name is letters"},
      {"shot .hidden", "line 1: a shot name is letters"},
  };
  for (const Case& c : cases) {
    std::vector<Step> steps;
    std::string error;
    EXPECT_FALSE(headless::ParseScript(c.script, steps, error)) << c.script;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " gave: " << error;
    EXPECT_TRUE(steps.empty());
  }
}

// A bad word is quoted in part, with every byte that is not printable ASCII escaped, so that a
// huge line cannot flood the terminal and a NUL cannot cut the message short.
TEST(ParseScript, AnErrorQuotesAShortEscapedPrefixOfTheBadWord) {
  // These are std::string, not const char*, because one script holds a NUL, at which a C string
  // would end. For the same reason that script is built with its length, 12 bytes. The quoted part
  // stops after 40 characters: "jump" and 36 of the x's, then three dots.
  struct Case {
    std::string script;
    std::string error;
  } cases[] = {
      {"jump" + std::string(1 << 20, 'x'), "line 1: unknown step \"jump" + std::string(36, 'x') + "...\""},
      {std::string("key a\0\x1b[2J\x9b\xff", 12), "line 1: unknown key \"a\\x00\\x1B[2J\\x9B\\xFF\""},
      {"wait \"1\\\"\"", "line 1: \"1\\\"\" is not a number of seconds"},
      {"type \"caf\xC3\xA9\"", "line 1: no key types the character \"\\xC3\""},
  };
  for (const Case& c : cases) {
    std::vector<Step> steps;
    std::string error;
    EXPECT_FALSE(headless::ParseScript(c.script, steps, error));
    // The whole message is compared here, since the cut and the closing quote come at its end.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
