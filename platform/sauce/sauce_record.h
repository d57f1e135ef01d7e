#pragma once
// SAUCE, the description record that art files of the scene carry behind their end-of-file byte:
// the last 128 bytes of a file, and before them, when the record counts any, a block of comment
// lines. Reading it is bounded: the record, then at most the comment block it counts, never the
// art in front of them. Text fields are code page 437 bytes.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sauce {

constexpr size_t kRecordBytes = 128;
constexpr size_t kCommentLineBytes = 64;
constexpr size_t kCommentHeaderBytes = 5;  // "COMNT"

// How wide a character cell is, for the data types that draw text.
enum class LetterSpacing { Unset, EightDots, NineDots };

struct Record {
  std::string title, author, group;  // trailing blanks and NULs cut
  std::string date;                  // CCYYMMDD as stored, trailing blanks cut ("" when none)
  uint32_t fileSize = 0;             // of the art in front of the record, as its writer counted it
  uint8_t dataType = 0;              // 1 character, 2 bitmap, 3 vector, 4 audio, 5 binary text, ...
  uint8_t fileType = 0;              // within the data type: for characters 0 ASCII, 1 ANSi, 2 ANSiMation, ...
  std::array<uint16_t, 4> tinfo{};   // TInfo1-4: for characters, the width and the height in cells
  uint8_t commentLines = 0;          // how many lines the record says its comment block holds
  uint8_t flags = 0;                 // TFlags
  std::string tinfos;                // TInfoS: for characters, the font's name ("IBM VGA")
  std::vector<std::string> comments;  // the comment block's lines, trailing blanks cut

  // The flags' meaning for character and binary-text files.
  bool IceColours() const { return flags & 0x01; }  // bright backgrounds instead of blink
  LetterSpacing Spacing() const;
  // The year of the date, or 0 when the date does not start with four digits.
  int Year() const;
};

// The record in the last 128 bytes of a file; nothing when they do not start with "SAUCE00".
std::optional<Record> ParseRecord(std::string_view last128);
// The comment block before the record ("COMNT" and the record's count of 64-byte lines) into
// record.comments; false, leaving them empty, when the bytes are no such block.
bool ParseComments(std::string_view block, Record& record);

// Reads `count` bytes at `offset` of the file into `into`; false when they cannot be read.
using ReadAt = std::function<bool(uint64_t offset, size_t count, std::string& into)>;
// The record of a file of `size` bytes, with its comments, through at most two reads at its end.
std::optional<Record> Read(uint64_t size, const ReadAt& readAt);

}  // namespace sauce
