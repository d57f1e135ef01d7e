/*
 * Decodes a SAUCE record and its comment block from raw bytes at fixed offsets. Read fetches the
 * record from the file's end for ParseRecord, and only a nonzero comment count makes it fetch the
 * block in front for ParseComments, which relies on that count being in the record already. A
 * comment block that cannot be read or does not match costs the comments, not the record.
 */
#include "platform/sauce/sauce_record.h"

namespace sauce {
namespace {

constexpr std::string_view kSignature = "SAUCE00";
constexpr std::string_view kCommentSignature = "COMNT";

// Fields by their offset in the record.
constexpr size_t kTitle = 7, kAuthor = 42, kGroup = 62, kDate = 82, kFileSize = 90, kDataType = 94,
                 kFileType = 95, kTInfo = 96, kComments = 104, kFlags = 105, kTInfoS = 106;

// Writers pad with blanks or NULs, and some end a field with a NUL and leave junk behind it.
std::string Field(std::string_view bytes, size_t offset, size_t width) {
  std::string_view field = bytes.substr(offset, width);
  // The NUL cut comes before the blank cut, so "AB", two blanks, a NUL and junk give "AB".
  field = field.substr(0, field.find('\0'));
  size_t end = field.find_last_not_of(' ');
  return std::string(field.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

uint32_t LittleEndian(std::string_view bytes, size_t offset, int count) {
  uint32_t value = 0;
  // Goes from the highest byte down: 10h 27h gives 2710h, or 10000. The cast keeps bytes from 80h
  // up from being sign-extended.
  for (int i = count - 1; i >= 0; --i) value = value << 8 | uint8_t(bytes[offset + size_t(i)]);
  return value;
}

}  // namespace

LetterSpacing Record::Spacing() const {
  // Bits 1 and 2 hold the spacing: flags 05h give 2, nine dots. Both 0 and 3 count as unset.
  switch ((flags >> 1) & 3) {
    case 1:
      return LetterSpacing::EightDots;
    case 2:
      return LetterSpacing::NineDots;
    default:
      return LetterSpacing::Unset;
  }
}

int Record::Year() const {
  if (date.size() < 4) return 0;
  int year = 0;
  for (size_t i = 0; i < 4; ++i) {
    if (date[i] < '0' || date[i] > '9') return 0;
    year = year * 10 + (date[i] - '0');
  }
  return year;
}

std::optional<Record> ParseRecord(std::string_view last128) {
  // The exact size keeps every fixed offset below in range; the last field ends at 106 + 22 = 128.
  if (last128.size() != kRecordBytes || last128.substr(0, kSignature.size()) != kSignature) return std::nullopt;
  Record record;
  record.title = Field(last128, kTitle, 35);
  record.author = Field(last128, kAuthor, 20);
  record.group = Field(last128, kGroup, 20);
  record.date = Field(last128, kDate, 8);
  record.fileSize = LittleEndian(last128, kFileSize, 4);
  record.dataType = uint8_t(last128[kDataType]);
  record.fileType = uint8_t(last128[kFileType]);
  for (size_t i = 0; i < record.tinfo.size(); ++i)
    record.tinfo[i] = uint16_t(LittleEndian(last128, kTInfo + 2 * i, 2));
  record.commentLines = uint8_t(last128[kComments]);
  record.flags = uint8_t(last128[kFlags]);
  record.tinfos = Field(last128, kTInfoS, 22);
  return record;
}

bool ParseComments(std::string_view block, Record& record) {
  record.comments.clear();
  // The size must match the count exactly: two lines need 5 + 2 * 64 = 133 bytes.
  if (block.size() != kCommentHeaderBytes + kCommentLineBytes * record.commentLines ||
      block.substr(0, kCommentHeaderBytes) != kCommentSignature)
    return false;
  for (size_t line = 0; line < record.commentLines; ++line)
    record.comments.push_back(Field(block, kCommentHeaderBytes + line * kCommentLineBytes, kCommentLineBytes));
  return true;
}

std::optional<Record> Read(uint64_t size, const ReadAt& readAt) {
  std::string bytes;
  // The size is tested first, since the unsigned subtraction would wrap for a file shorter than a
  // record.
  if (size < kRecordBytes || !readAt(size - kRecordBytes, kRecordBytes, bytes) || bytes.size() != kRecordBytes)
    return std::nullopt;
  std::optional<Record> record = ParseRecord(bytes);
  if (!record || record->commentLines == 0) return record;
  const uint64_t blockBytes = kCommentHeaderBytes + kCommentLineBytes * record->commentLines;
  // A count the file is too short for is a damaged record: its fields still stand, without comments.
  if (blockBytes > size - kRecordBytes) return record;
  bytes.clear();
  if (readAt(size - kRecordBytes - blockBytes, size_t(blockBytes), bytes)) ParseComments(bytes, *record);
  return record;
}

}  // namespace sauce
