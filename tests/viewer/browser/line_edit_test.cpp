// The one-line editor: a three-character field edited by keys typed ahead.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/bios/key_names.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "viewer/browser/line_edit.h"

namespace {

// Calls the line editor directly, without the rest of the viewer. The keys are queued in the BIOS
// keyboard first, and LineEdit then takes them one by one and returns the text, so each sequence
// has to end with Enter or Esc. The field starts at row 22, column 59 and takes three characters;
// screen and cursor are read after the call.
class LineEditTest : public testing_support::MachineTest {
 protected:
  // Keys by name, separated by blanks.
  std::string Edit(const std::string& keys, const std::string& initial = "") {
    std::istringstream names(keys);
    for (std::string name; names >> name;) {
      std::optional<bios::Key> key = bios::KeyByName(name);
      EXPECT_TRUE(key) << name;
      // A name that is not known fails the expectation above and is skipped, since an empty
      // optional must not be dereferenced.
      if (key) bios::PushKey(*key);
    }
    return LineEdit(22, 59, 3, initial);
  }
};

TEST_F(LineEditTest, EditingKeys) {
  // Editing starts in overwrite mode with the cursor behind the initial text. On abc four Lefts
  // stop at the first character, Right moves to b, and Z replaces it: aZc.
  struct Case {
    const char* keys;
    const char* initial;
    const char* result;
  } cases[] = {
      {"g i f Enter", "", "gif"},
      {"a b c d Enter", "", "abc"},                      // a full field takes no more
      {"Home X Enter", "abc", "Xbc"},                    // overwrite
      {"Ins Home Y Enter", "abc", "Yab"},                // insert on a full field drops the last
      {"Ins Left Y Enter", "ab", "aYb"},
      {"Home Backspace Enter", "ab", "ab"},              // nothing left of the cursor
      {"Backspace Enter", "ab", "a"},
      {"Left Backspace Enter", "abc", "ac"},
      {"Home Del Enter", "ab", "b"},
      {"Del Enter", "ab", "ab"},                         // at the end nothing goes
      {"Left Left Left Left Right Z Enter", "abc", "aZc"},
      {"Home End Q Enter", "ab", "abQ"},
      {"Up F1 Down x Enter", "", "x"},                   // unknown keys are ignored
      {"a b Esc", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Edit(c.keys, c.initial), c.result) << c.keys << " on \"" << c.initial << '"';
}

TEST_F(LineEditTest, TheFieldShowsItsFillWhileEditingAndLosesItOnEnter) {
  bios::PushKey(*bios::KeyByName("a"));
  bios::PushKey(*bios::KeyByName("Enter"));
  EXPECT_EQ(LineEdit(22, 59, 3, ""), "a");
  // Columns 59 to 62: the typed character, then blanks where the fill stood.
  EXPECT_EQ(screen::Row(22).substr(58, 4), "a   ");
  EXPECT_EQ(screen::Attr(22, 59), 11);
  EXPECT_EQ(screen::Attr(22, 60), 3);
  bios::CursorInfo cursor = bios::GetCursor(0);
  EXPECT_EQ(cursor.row, 21);
  // Counted from 0, so the cursor stands in column 60, just behind the a.
  EXPECT_EQ(cursor.col, 59);
}

TEST_F(LineEditTest, InsertModeShowsTheTallCursor) {
  for (const char* key : {"Ins", "Enter"}) bios::PushKey(*bios::KeyByName(key));
  LineEdit(22, 59, 3, "");
  EXPECT_EQ(bios::GetCursor(0).startLine, 25);
  EXPECT_EQ(bios::GetCursor(0).endLine, 31);
}

TEST_F(LineEditTest, EscBlanksTheField) {
  for (const char* key : {"a", "Esc"}) bios::PushKey(*bios::KeyByName(key));
  // The typed a is dropped, so Esc returns the same empty text as Enter on an empty field.
  EXPECT_EQ(LineEdit(22, 59, 3, ""), "");
  EXPECT_EQ(screen::Row(22).substr(58, 3), "   ");
  EXPECT_EQ(screen::Attr(22, 59), 3);
}

}  // namespace
