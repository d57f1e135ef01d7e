// Reading the SAUCE record of art files: its fields, its flags, its comments, and never more of a
// file than the record and the comment block it counts.
#include "platform/sauce/sauce_record.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/display/common/cp437.h"

namespace {

// Also cuts: text longer than the width loses its tail, so a field has its exact width whatever a
// test puts in.
std::string Padded(std::string text, size_t width, char pad = ' ') {
  text.resize(width, pad);
  return text;
}

// Low byte first: 1234 is 04D2h, so four bytes come out as D2 04 00 00.
std::string Little(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
  return out;
}

// The defaults make a valid record, and a test changes just the field it is about. The comment
// count is tied to no block, so it can promise lines that are not there.
struct Fields {
  std::string title = "Dawn", author = "Ink", group = "Brisen", date = "19960412";
  uint8_t dataType = 1, fileType = 1, comments = 0, flags = 0;
  char pad = ' ';
};

// The order and widths are the record's layout and add up to 128 bytes with a signature of seven.
// `pad` fills the four text fields at the front; the last field ends in NULs either way.
std::string RecordBytes(const Fields& f, const std::string& signature = "SAUCE00") {
  std::string r = signature + Padded(f.title, 35, f.pad) + Padded(f.author, 20, f.pad) + Padded(f.group, 20, f.pad) +
                  Padded(f.date, 8, f.pad) + Little(1234, 4) + char(f.dataType) + char(f.fileType) + Little(80, 2) +
                  Little(25, 2) + Little(0, 2) + Little(0, 2) + char(f.comments) + char(f.flags) +
                  Padded("IBM VGA", 22, '\0');
  return r;
}

// Five bytes of marker and 64 for each line, with nothing between the lines: two lines make 133
// bytes.
std::string CommentBlock(const std::vector<std::string>& lines) {
  std::string block = "COMNT";
  for (const std::string& line : lines) block += Padded(line, 64);
  return block;
}

// A file's bytes, read only through sauce::Read; every byte it asks for is counted.
struct ReadFile {
  std::string bytes;
  // Starts at the top of the range so that the first read lowers it; it stays there if nothing is
  // read.
  uint64_t lowestRead = UINT64_MAX;
  size_t bytesRead = 0;
  std::optional<sauce::Record> Read() {
    return sauce::Read(bytes.size(), [&](uint64_t offset, size_t count, std::string& into) {
      // A range past the end is refused before anything is counted, so bytesRead holds just the
      // bytes handed over.
      if (offset + count > bytes.size()) return false;
      lowestRead = std::min(lowestRead, offset);
      bytesRead += count;
      into = bytes.substr(size_t(offset), count);
      return true;
    });
  }
};

// Far longer than a record, so reading more of the file than needed shows in the byte count.
const std::string kArt = "\x1b[1;33mart\r\n" + std::string(5000, 'x');

TEST(SauceRecord, TheFieldsOfARecordPaddedWithBlanksOrNuls) {
  for (char pad : {' ', '\0'}) {
    Fields fields;
    fields.pad = pad;
    // Bit 0 is the iCE flag and 04h the nine-dot spacing, so both answers come from one byte.
    fields.flags = 0x05;  // iCE colours, 9-dot letters
    ReadFile file{kArt + "\x1A" + RecordBytes(fields)};
    std::optional<sauce::Record> record = file.Read();
    // The pad is printed as a number, since a NUL would not show in the message.
    ASSERT_TRUE(record) << int(pad);
    EXPECT_EQ(record->title, "Dawn");
    EXPECT_EQ(record->author, "Ink");
    EXPECT_EQ(record->group, "Brisen");
    EXPECT_EQ(record->date, "19960412");
    EXPECT_EQ(record->Year(), 1996);
    EXPECT_EQ(record->fileSize, 1234u);
    EXPECT_EQ(record->dataType, 1);
    EXPECT_EQ(record->fileType, 1);
    EXPECT_EQ(record->tinfo, (std::array<uint16_t, 4>{80, 25, 0, 0}));
    EXPECT_EQ(record->tinfos, "IBM VGA");
    EXPECT_TRUE(record->IceColours());
    EXPECT_EQ(record->Spacing(), sauce::LetterSpacing::NineDots);
    EXPECT_TRUE(record->comments.empty());
    EXPECT_EQ(file.bytesRead, sauce::kRecordBytes) << "the record alone";
  }
}

TEST(SauceRecord, FlagsAndDatesAsWritersLeaveThem) {
  // The spacing sits in bits 1 and 2, apart from bit 0: 07h still reports iCE colours although its
  // spacing has no meaning.
  struct Case {
    uint8_t flags;
    bool ice;
    sauce::LetterSpacing spacing;
  } cases[] = {{0x00, false, sauce::LetterSpacing::Unset},
               {0x02, false, sauce::LetterSpacing::EightDots},
               {0x04, false, sauce::LetterSpacing::NineDots},
               {0x07, true, sauce::LetterSpacing::Unset}};  // both bits: no spacing the format knows
  for (const Case& c : cases) {
    Fields fields;
    fields.flags = c.flags;
    auto record = sauce::ParseRecord(RecordBytes(fields));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->IceColours(), c.ice) << int(c.flags);
    EXPECT_EQ(record->Spacing(), c.spacing) << int(c.flags);
  }
  // The year needs four leading digits, otherwise it is 0. "19A60412" has a letter among them, and
  // "199" is padded with blanks, so its fourth character is one.
  for (auto [date, year] : {std::pair{"19960412", 1996}, {"", 0}, {"19A60412", 0}, {"199", 0}}) {
    Fields fields;
    fields.date = date;
    EXPECT_EQ(sauce::ParseRecord(RecordBytes(fields))->Year(), year) << date;
  }
  // A field a writer ended with a NUL and left old bytes behind: up to the NUL.
  Fields junk;
  // The length has to be given: built from the literal alone, the string would stop at the NUL and
  // lose the old bytes the test is about. They are 4 + 1 + 9 = 14.
  junk.title = std::string("Dawn\0old title", 14);
  EXPECT_EQ(sauce::ParseRecord(RecordBytes(junk))->title, "Dawn");
}

TEST(SauceRecord, CommentsAreReadFromTheBlockTheRecordCountsAndNoFurther) {
  Fields fields;
  fields.comments = 2;
  std::string block = CommentBlock({"for the 1996 pack", "greets to all"});
  ReadFile file{kArt + "\x1A" + block + RecordBytes(fields)};
  std::optional<sauce::Record> record = file.Read();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->comments, (std::vector<std::string>{"for the 1996 pack", "greets to all"}));
  // 128 bytes of record and 133 of comments, each read once.
  EXPECT_EQ(file.bytesRead, sauce::kRecordBytes + block.size());
  // The 1Ah stands at kArt.size(), so the block's marker begins one byte later.
  EXPECT_EQ(file.lowestRead, kArt.size() + 1) << "nothing of the art in front";
}

TEST(SauceRecord, ABrokenCommentBlockLeavesTheRecordWithoutComments) {
  Fields fields;
  // The count of 2 calls for 5 + 2 * 64 = 133 bytes in front of the record; the first file has
  // that many, but they do not begin with the marker.
  fields.comments = 2;
  // The count but no "COMNT" in front of the record, and a count the file is too short for.
  ReadFile unmarked{kArt + "\x1A" + std::string(5 + 128, 'y') + RecordBytes(fields)};
  // 255 lines would take 5 + 255 * 64 = 16325 bytes, while the file has 70 in front of its record.
  fields.comments = 255;
  ReadFile tooShort{"\x1A" + CommentBlock({"one"}) + RecordBytes(fields)};
  for (ReadFile* file : {&unmarked, &tooShort}) {
    std::optional<sauce::Record> record = file->Read();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->title, "Dawn");
    EXPECT_TRUE(record->comments.empty());
  }
  // The count is checked against the file's size before any read of the block is made.
  EXPECT_EQ(tooShort.bytesRead, sauce::kRecordBytes);
}

TEST(SauceRecord, FilesWithoutARecordHaveNone) {
  ReadFile plain{kArt};
  // Seven bytes that begin like a record but cannot hold one; the length has to be checked before
  // the record's offset is worked out from the end.
  ReadFile shortFile{"SAUCE00"};
  ReadFile empty{""};
  ReadFile otherVersion{kArt + "\x1A" + RecordBytes(Fields{}, "SAUCE01")};
  // A record counts only as the file's last 128 bytes. The 17 bytes of text behind it move that
  // window 17 bytes into the record, where no signature stands.
  ReadFile earlier{"\x1A" + RecordBytes(Fields{}) + "more art after it"};
  for (ReadFile* file : {&plain, &shortFile, &empty, &otherVersion, &earlier}) EXPECT_FALSE(file->Read());
  EXPECT_FALSE(sauce::ParseRecord("SAUCE00"));
}

// Real art: every piece the corpus's manifest notes a record for ("has SAUCE (Title / Author /
// Group, CCYYMMDD)", "SAUCE comment block N lines") reads as noted.
TEST(SauceRecord, TheCorpusPiecesReadAsTheirManifestNotesThem) {
  const char* corpus = std::getenv("BRISEN_CORPUS");
  std::ifstream manifest(std::string(corpus ? corpus : "") + "/MANIFEST.tsv");
  if (!manifest) GTEST_SKIP() << "no corpus";
  int checked = 0;
  for (std::string line; std::getline(manifest, line);) {
    std::vector<std::string> columns;
    std::stringstream fields(line);
    for (std::string column; std::getline(fields, column, '\t');) columns.push_back(column);
    // The note is the eighth column, and the first two give the folder and the file name; shorter
    // rows have no note to check.
    if (columns.size() < 8) continue;
    const std::string& note = columns[7];
    size_t start = note.find("has SAUCE (");
    if (start == std::string::npos) continue;
    // 11 is the length of "has SAUCE (", so `noted` begins with the first credit or the date.
    std::string noted = note.substr(start + 11);
    std::ifstream in(std::string(corpus) + "/" + columns[0] + "/" + columns[1], std::ios::binary);
    ReadFile file{{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
    std::optional<sauce::Record> record = file.Read();
    ASSERT_TRUE(record) << columns[1];
    // The manifest leaves empty fields out ("Title / Author / Group, date", or the date alone) and
    // shows them in UTF-8.
    std::string credits;
    for (const std::string* field : {&record->title, &record->author, &record->group}) {
      if (field->empty()) continue;
      if (!credits.empty()) credits += " / ";
      // The record holds code page 437 bytes, so each is converted before it is compared with the
      // manifest's UTF-8.
      for (char c : *field) cp437::AppendUtf8(uint8_t(c), credits);
    }
    // With all fields set this gives "Dawn / Ink / Brisen, 19960412)", with none of the credits
    // just "19960412)". The closing bracket makes sure the date ends there too.
    std::string expected = (credits.empty() ? "" : credits + ", ") + record->date + ")";
    EXPECT_EQ(noted.substr(0, expected.size()), expected) << columns[1];
    size_t block = note.find("SAUCE comment block ");
    if (block != std::string::npos) {
      // 20 is the length of the searched text, so atoi starts at the number and stops at the blank
      // behind it.
      EXPECT_EQ(record->comments.size(), size_t(std::atoi(note.c_str() + block + 20))) << columns[1];
    }
    ++checked;
  }
  // A manifest whose wording no longer matches the searched text would otherwise pass without one
  // record read.
  EXPECT_GT(checked, 0);
}

}  // namespace
