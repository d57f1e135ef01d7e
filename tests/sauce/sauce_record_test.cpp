// The description record behind each delivered program, and the tool that puts it there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>

#include "tests/support/machine_fixture.h"

namespace {

// A file that cannot be opened gives an empty string, which the size check in ExpectRecord then
// reports.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Works down from the highest byte: E8 03 00 00 gives 1000. The cast to uint8_t keeps bytes from
// 80 up from being sign-extended over the others. At least four bytes are needed.
uint32_t LittleEndian32(const std::string& bytes) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | uint8_t(bytes[size_t(i)]);
  return value;
}

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// The end-of-file byte and the 128-byte record at the end of the file, field by field.
void ExpectRecord(const std::string& file, const std::string& title) {
  // Stops here because substr would throw on a start that wrapped below zero. The strict
  // comparison also asks for at least one byte of program before the record.
  ASSERT_GT(file.size(), 129u);
  const std::string tail = file.substr(file.size() - 129);
  EXPECT_EQ(tail[0], '\x1A');
  const std::string record = tail.substr(1);
  EXPECT_EQ(record.substr(0, 5), "SAUCE");
  EXPECT_EQ(record.substr(5, 2), "00");
  EXPECT_EQ(record.substr(7, 35), Padded(title, 35));
  EXPECT_EQ(record.substr(42, 20), Padded("Brisen", 20)) << "author";
  EXPECT_EQ(record.substr(62, 20), Padded("Brisen", 20)) << "group";
  EXPECT_EQ(record.substr(82, 8), "19940705");
  // The stored size leaves out the end-of-file byte and the record: a file of 1129 bytes must say
  // 1000.
  EXPECT_EQ(LittleEndian32(record.substr(90, 4)), file.size() - 129) << "the image's size";
  EXPECT_EQ(record[94], 8) << "data type: executable";
  EXPECT_EQ(record[95], 0) << "file type";
  EXPECT_EQ(record.substr(96), std::string(32, '\0')) << "TInfo1-4, comments, flags, TInfoS";
}

struct Program {
  const char* path;
  const char* title;
};

TEST(SauceRecordTest, EachDeliveredProgramCarriesItsRecordAndStillRuns) {
  const Program programs[] = {
      {BRISENVIEW, "BrisenView ANSI/Avatar/GIF viewer"},
      {GIFLOADER, "gifloader picture splash"},
      {MODLOADER, "modloader music splash"},
  };
  for (const Program& program : programs) {
    SCOPED_TRACE(program.path);
    ExpectRecord(FileBytes(program.path), program.title);
    // The record is appended to an executable, so the program is also started to show that it
    // still loads.
    EXPECT_EQ(std::system((std::string(program.path) + " --version >/dev/null").c_str()), 0);
  }
}

// Runs the tool through the shell and returns its exit status, or -1 if it did not exit normally.
// The single quotes keep blanks in a title together, so neither file nor title may contain one.
int Stamp(const std::string& file, const std::string& title, const std::string& date = "19940705") {
  std::string command = std::string(SAUCE_RECORD) + " '" + file + "' '" + title + "' Brisen Brisen " + date +
                        " 2>/dev/null";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SauceRecordTest, StampingAgainReplacesTheRecordInsteadOfAddingOne) {
  testing_support::TempDir dir;
  const std::string image(1000, '\x7F');
  dir.Write("program", image);
  const std::string file = dir.path() + "/program";
  ASSERT_EQ(Stamp(file, "first"), 0);
  ASSERT_EQ(Stamp(file, "second"), 0);
  const std::string stamped = FileBytes(file);
  // 1000 + 129 = 1129 bytes; a second record added behind the first would make 1258.
  EXPECT_EQ(stamped.size(), image.size() + 129);
  EXPECT_EQ(stamped.substr(0, image.size()), image);
  ExpectRecord(stamped, "second");
}

struct BadField {
  const char* name;
  std::string title, date;
};

TEST(SauceRecordTest, AFieldThatDoesNotFitIsRefusedAndTheFileLeftAlone) {
  // Each case breaks one field: a title one over the 35 characters of its field, a date of seven
  // digits, and a date with the letter O for a zero.
  const BadField cases[] = {
      {"a title of 36 characters", std::string(36, 'T'), "19940705"},
      {"a short date", "title", "1994075"},
      {"a date with a letter", "title", "1994O705"},
  };
  testing_support::TempDir dir;
  dir.Write("program", "image");
  const std::string file = dir.path() + "/program";
  for (const BadField& c : cases) {
    EXPECT_EQ(Stamp(file, c.title, c.date), 2) << c.name;
    // The same file serves all cases, so each check also relies on the refusals before it having
    // changed nothing.
    EXPECT_EQ(FileBytes(file), "image") << c.name;
  }
}

}  // namespace
