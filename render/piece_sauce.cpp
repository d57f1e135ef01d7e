/*
 * Gets the SAUCE record of a job's file or pack member, lets its flags override drawing settings,
 * and carries its texts in fixed arrays. The texts are cut to size as stored bytes and turned into
 * UTF-8 only when asked for.
 */
#include "render/piece_sauce.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/display/common/cp437.h"
#include "platform/dos/host_facts.h"
#include "render/piece_render.h"

namespace render {
namespace {

// The data and file types whose flags hold iCE colours and letter spacing: ASCII, ANSi and
// ANSiMation of the character type, and binary text.
constexpr uint8_t kCharacter = 1, kBinaryText = 5;
constexpr uint8_t kAnsiMation = 2;

template <size_t N>
void Keep(const std::string& field, char (&into)[N]) {
  // The copy adds no NUL: the array must come in zeroed, and stopping at N - 1 bytes keeps its
  // last zero.
  field.copy(into, N - 1);
}

// A field kept NUL-ended in a fixed array, as UTF-8.
std::string Utf8Of(const char* field) { return cp437::TextToUtf8(field); }

std::string DateOf(const char* date) {
  std::string stored = date;
  // Eight digits are split without a calendar check: "19960315" gives "1996-03-15". Other dates,
  // empty ones included, pass through as text.
  if (stored.size() != 8 || !std::all_of(stored.begin(), stored.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return Utf8Of(date);
  return stored.substr(0, 4) + "-" + stored.substr(4, 2) + "-" + stored.substr(6, 2);
}

}  // namespace

std::optional<sauce::Record> SauceOf(const Job& job) {
  if (job.member) {
    std::string why;
    // The lookup may reset the process's one PC into the pack's folder, so it must not run while a
    // piece is being drawn.
    auto found = LookUpInPack(*job.member, why);
    return found && !found->folder ? dos::SauceOfFile(found->location) : std::nullopt;
  }
  // Without O_NONBLOCK, opening a named pipe would wait for a writer.
  int fd = open(job.input.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<sauce::Record> record = dos::SauceOfHostFile(fd);
  close(fd);
  return record;
}

Drawing SauceDrawing(Drawing drawing, const sauce::Record& record) {
  bool flagged = (record.dataType == kCharacter && record.fileType <= kAnsiMation) || record.dataType == kBinaryText;
  if (!flagged) return drawing;
  // Set either way, so a record without the flag also turns off iCE colours the caller had on; the
  // cell width changes only when the record states 8 or 9 dots.
  drawing.ice = record.IceColours();
  if (record.Spacing() == sauce::LetterSpacing::EightDots) drawing.cellWidth = 8;
  if (record.Spacing() == sauce::LetterSpacing::NineDots) drawing.cellWidth = 9;
  return drawing;
}

SauceFields FieldsOf(const std::optional<sauce::Record>& record) {
  SauceFields fields;
  if (!record) return fields;
  fields.present = true;
  Keep(record->title, fields.title);
  Keep(record->author, fields.author);
  Keep(record->group, fields.group);
  Keep(record->date, fields.date);
  return fields;
}

SauceTexts TextsOf(const SauceFields& fields) {
  return {Utf8Of(fields.title), Utf8Of(fields.author), Utf8Of(fields.group), DateOf(fields.date)};
}

}  // namespace render
