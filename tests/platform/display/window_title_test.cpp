// The title of a program's window or terminal: the real name of what it shows, the SAUCE credit,
// a cut list, the program; and nothing in it that a terminal would take for a control.
#include "platform/display/common/window_title.h"

#include <gtest/gtest.h>

namespace {

sauce::Record Credit(std::string title, std::string author, std::string group, std::string date) {
  sauce::Record record;
  record.title = std::move(title);
  record.author = std::move(author);
  record.group = std::move(group);
  record.date = std::move(date);
  return record;
}

TEST(WindowTitle, NamesWhatIsShownAsTheUserKnowsItThenTheProgram) {
  auto facts = [](std::string name, std::optional<sauce::Record> sauce = std::nullopt, bool folder = false) {
    host::TitleFacts f;
    f.entryName = std::move(name);
    f.sauce = std::move(sauce);
    f.folder = folder;
    return f;
  };
  struct Case {
    host::TitleFacts facts;
    std::string title;
  } cases[] = {
      {facts(""), "brisenview"},
      {facts("activity-report.ans"), "activity-report.ans \u2014 brisenview"},
      {facts("activity-report.ans", Credit("Dawn", "Ink", "Brisen", "19960412")),
       "activity-report.ans \u2014 \u201CDawn\u201D by Ink / Brisen, 1996 \u2014 brisenview"},
      // The parts a record has: no group, no author, no date, no title; code page 437 as UTF-8.
      {facts("a.ans", Credit("Dawn", "Ink", "", "")), "a.ans \u2014 \u201CDawn\u201D by Ink \u2014 brisenview"},
      {facts("a.ans", Credit("", "", "Brisen", "1996")), "a.ans \u2014 by Brisen, 1996 \u2014 brisenview"},
      {facts("a.ans", Credit("Caf\x82 \xB3", "", "", "19A6")), "a.ans \u2014 \u201CCaf\u00E9 \u2502\u201D \u2014 brisenview"},
      {facts("a.ans", Credit("", "", "", "")), "a.ans \u2014 brisenview"},
      {facts("my art", std::nullopt, true), "my art/ \u2014 brisenview"},
      {facts("..", std::nullopt, true), ".. \u2014 brisenview"},
      // A host name may hold anything: no byte of it reaches the terminal as a control.
      {facts("a\x1b]2;owned\x07\xff" "caf\xc3\xa9.ans"),
       "a\uFFFD]2;owned\uFFFD\uFFFDcaf\u00E9.ans \u2014 brisenview"},
  };
  for (const Case& c : cases) EXPECT_EQ(display::WindowTitle("brisenview", c.facts), c.title) << c.title;
}

TEST(WindowTitle, AListCutAtTheMenusSlotsSaysHowManyItHolds) {
  host::TitleFacts facts;
  facts.entryName = "a.ans";
  facts.listed = 1022;
  facts.total = 10000;
  EXPECT_EQ(display::WindowTitle("brisenview", facts), "a.ans \u2014 first 1,022 of 10,000 files \u2014 brisenview");
  facts.total = 1022;
  EXPECT_EQ(display::WindowTitle("brisenview", facts), "a.ans \u2014 brisenview");
  facts.listed = 1000;
  facts.total = 1234567;
  EXPECT_NE(display::WindowTitle("brisenview", facts).find("first 1,000 of 1,234,567 files"), std::string::npos);
}

}  // namespace
