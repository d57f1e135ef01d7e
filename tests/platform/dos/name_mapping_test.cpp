/*
 * Checks how dos::AssignDosNames turns the host names of one folder into distinct DOS names of at
 * most eight characters and a three-character extension. It returns the names in the order of its
 * input, while the numbers given to mangled names follow the sorted order. A NameTable passed
 * along remembers the names given, so the result of a call can depend on earlier ones.
 */
#include "platform/dos/detail/name_mapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

// The table is new on each call, so the result depends on the given names alone.
std::vector<std::string> FreshNames(const std::vector<std::string>& hosts) {
  dos::NameTable table;
  return dos::AssignDosNames(hosts, table);
}

struct NameCase {
  const char* host;
  const char* dos;
};

// GoogleTest finds this by the argument's type and shows the host name instead of the struct's raw
// bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.host; }

class SingleNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SingleNameTest, GetsItsDosName) {
  EXPECT_EQ(FreshNames({GetParam().host})[0], GetParam().dos) << GetParam().host;
}

// A name that fits is only put in upper case, even with a "~" of its own. Any other gets a number,
// though just its extension is too long, as in "pic.jpeg". Spaces vanish, while "+" turns into
// "_".
INSTANTIATE_TEST_SUITE_P(Names, SingleNameTest, ::testing::Values(
    NameCase{"LOGO.ANS", "LOGO.ANS"},
    NameCase{"logo.ans", "LOGO.ANS"},
    NameCase{"README", "README"},
    NameCase{"bri-view.dsc", "BRI-VIEW.DSC"},
    NameCase{"a{b}~$.!#&", "A{B}~$.!#&"},
    NameCase{"longfilename.ans", "LONGFI~1.ANS"},
    NameCase{"archive.tar.gz", "ARCHIV~1.GZ"},   // several dots: the last one starts the extension
    NameCase{".hidden", "HIDDEN~1"},
    NameCase{".hidden.ans", "HIDDEN~1.ANS"},
    NameCase{"a b.txt", "AB~1.TXT"},
    NameCase{"name.", "NAME~1"},
    NameCase{"pic.jpeg", "PIC~1.JPE"},
    NameCase{"a+b.ans", "A_B~1.ANS"},
    NameCase{"\xC3\xBC" "ber.ans", "_BER~1.ANS"},  // one "_" for a multi-byte character
    NameCase{"...", "_~1"},
    NameCase{"back\\slash", "BACK_S~1"}));

TEST(NameMappingTest, CaseTwinsAndCollisionsGetDistinctNames) {
  // Upper case sorts before lower in byte order, so "LOGO.ANS" comes first although it is listed
  // second.
  std::vector<std::string> hosts = {"Logo.ans", "LOGO.ANS", "logo.ans", "LOGO~1.ANS", "logo file.ans"};
  std::vector<std::string> names = FreshNames(hosts);
  EXPECT_EQ(names[1], "LOGO.ANS");    // the first in byte order keeps the plain name
  EXPECT_EQ(names[3], "LOGO~1.ANS");  // a valid name is never taken away by mangling
  std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), hosts.size());
  // The numbers of the three mangled names are left open; only the start and the "~" are checked.
  for (const std::string& name : {names[0], names[2], names[4]}) {
    EXPECT_EQ(name.rfind("LOGO", 0), 0u) << name;
    EXPECT_NE(name.find('~'), std::string::npos) << name;
  }
}

TEST(NameMappingTest, ManyLongNamesAreUniqueShortAndIndependentOfHostOrder) {
  std::vector<std::string> hosts;
  for (int i = 0; i < 150; ++i) hosts.push_back("scene release " + std::to_string(i) + ".ans");
  std::vector<std::string> names = FreshNames(hosts);
  std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), hosts.size());
  for (const std::string& name : names) {
    size_t dot = name.find('.');
    // Without a dot, find gives the largest size_t, which fails here too.
    EXPECT_LE(dot, 8u) << name;
    EXPECT_EQ(name.substr(dot), ".ANS") << name;
  }
  // More digits leave fewer letters: "SCENER~1", "SCENE~10" and "SCEN~100" all have eight
  // characters.
  EXPECT_TRUE(distinct.count("SCENER~1.ANS"));
  EXPECT_TRUE(distinct.count("SCENE~10.ANS"));
  EXPECT_TRUE(distinct.count("SCEN~100.ANS"));

  std::vector<size_t> order(hosts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The fixed seed gives the same order on every run, so a failure can be repeated.
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  std::vector<std::string> shuffled;
  for (size_t i : order) shuffled.push_back(hosts[i]);
  std::vector<std::string> again = FreshNames(shuffled);
  // Entry k of the shuffled list was entry order[k] of the first, so the two names must agree.
  for (size_t k = 0; k < order.size(); ++k) EXPECT_EQ(again[k], names[order[k]]) << shuffled[k];
}

TEST(NameMappingTest, GivenNamesStayWhileOtherEntriesComeAndGo) {
  // Numbers of entries that have gone stay taken: 1 remains with "long name a.ans", so "long name
  // 0.ans" gets 3 and the host file LONGNA~1.ANS later gets 4.
  dos::NameTable table;
  EXPECT_EQ(dos::AssignDosNames({"long name b.ans", "long name a.ans"}, table),
            (std::vector<std::string>{"LONGNA~2.ANS", "LONGNA~1.ANS"}));
  // "a" has gone and "0" has come, which sorts first: the survivor keeps its name and nobody
  // inherits the name of the one that went.
  EXPECT_EQ(dos::AssignDosNames({"long name b.ans", "long name 0.ans"}, table),
            (std::vector<std::string>{"LONGNA~2.ANS", "LONGNA~3.ANS"}));
  // A plain name that a mangled one already holds is mangled in turn.
  EXPECT_EQ(dos::AssignDosNames({"LONGNA~1.ANS", "Readme", "README"}, table),
            (std::vector<std::string>{"LONGNA~4.ANS", "README~1", "README"}));
  // The pair keeps its names after the third entry has gone.
  EXPECT_EQ(dos::AssignDosNames({"Readme", "README"}, table), (std::vector<std::string>{"README~1", "README"}));
}

}  // namespace
