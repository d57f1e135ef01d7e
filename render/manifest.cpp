/*
 * Turns what a run planned and what its workers reported into JSON text, one object a line.
 * OpenManifest hands over a FILE before anything is drawn, and WriteManifest fills and closes it
 * at the end. WriteManifest pairs plan.jobs with the reports by index, so both must keep the same
 * order. ManifestLine builds an object by letting the Append helpers add to one string, and the
 * whole text is gathered in memory before a single write.
 */
#include "render/manifest.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/display/common/quoted_text.h"
#include "render/piece_sauce.h"

namespace render {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Valid UTF-8 in; quotes and backslashes escaped, and control characters, should one come.
void AppendString(std::string& line, std::string_view utf8) {
  line += '"';
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      line += '\\';
      line += char(c);
    } else if (c < 0x20 || c == 0x7F) {
      line += "\\u00";
      line += kHex[c >> 4];
      line += kHex[c & 15];
    } else {
      line += char(c);
    }
  }
  line += '"';
}

void AppendKey(std::string& line, const char* key) {
  // A line holding only its "{" is one character long, so the first key gets no comma and the
  // later ones do.
  line += line.size() > 1 ? ",\"" : "\"";
  line += key;
  line += "\":";
}

void AppendField(std::string& line, const char* key, const std::optional<std::string>& utf8) {
  AppendKey(line, key);
  if (utf8) {
    AppendString(line, *utf8);
  } else {
    line += "null";
  }
}

void AppendNumber(std::string& line, const char* key, int32_t number) {
  AppendKey(line, key);
  // Zero stands for no picture in JobFacts, so it is written as null, not as a size.
  line += number > 0 ? std::to_string(number) : "null";
}

// A name's field, and its bytes in hex after the others when some could not stand in it.
void AppendName(std::string& line, const char* key, const std::optional<std::string>& name, std::string& hexFields) {
  std::optional<std::string> shown = name ? std::optional(display::Printable(*name)) : std::nullopt;
  AppendField(line, key, shown);
  // Two absent names compare equal too, so past this line `name` has a value to read.
  if (shown == name) return;
  hexFields += ",\"" + std::string(key) + "_hex\":\"";
  for (unsigned char c : *name) {
    hexFields += kHex[c >> 4];
    hexFields += kHex[c & 15];
  }
  hexFields += '"';
}

const char* StatusOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::Written:
      return "written";
    case Outcome::Skipped:
      return "skipped";
    default:
      return "failed";
  }
}

}  // namespace

FILE* OpenManifest(const std::string& path, const Plan& plan, std::string& why) {
  if (path == "-") return stdout;
  // Asked before the open, since O_TRUNC would already have emptied the input. Files are compared
  // by device and inode, so another spelling of the path is caught as well.
  if (IsInputFile(plan, path)) {
    why = "it is an input file";
    return nullptr;
  }
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  FILE* manifest = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (!manifest) {
    // The reason is taken before close(), which may change errno.
    why = std::string("cannot write it: ") + std::strerror(errno);
    if (fd >= 0) close(fd);
  }
  return manifest;
}

std::string ManifestLine(const ManifestEntry& entry) {
  // The hex fields wait in their own string and follow the SAUCE fields, each bringing its own
  // leading comma.
  std::string line = "{", hexFields;
  AppendName(line, "source", entry.source, hexFields);
  AppendName(line, "output", entry.output, hexFields);
  AppendField(line, "status", StatusOf(entry.outcome));
  AppendField(line, "error", entry.outcome == Outcome::Failed ? std::optional(entry.error) : std::nullopt);
  AppendNumber(line, "width", entry.facts.width);
  AppendNumber(line, "height", entry.facts.height);
  const SauceFields& sauce = entry.facts.sauce;
  SauceTexts texts = TextsOf(sauce);
  // Null here means the file has no record; with a record the text is written even when it is
  // empty.
  for (auto [key, text] : {std::pair<const char*, const std::string*>{"title", &texts.title},
                           {"author", &texts.author},
                           {"group", &texts.group},
                           {"date", &texts.date}})
    AppendField(line, key, sauce.present ? std::optional(*text) : std::nullopt);
  return line + hexFields + "}\n";
}

bool WriteManifest(FILE* manifest, const Plan& plan, const std::vector<Report>& reports, std::string& why) {
  std::string lines;
  for (const Problem& problem : plan.problems)
    lines += ManifestLine({problem.source, std::nullopt, Outcome::Failed, problem.why, {}});
  for (size_t job = 0; job < plan.jobs.size(); ++job) {
    const Job& planned = plan.jobs[job];
    const Report& report = reports[job];
    // A picture is there when it was written or skipped, or written cut short.
    bool pictured = report.outcome != Outcome::Failed || report.facts.width > 0;
    // A failure found in planning goes before the report's message.
    lines += ManifestLine({planned.input, pictured ? std::optional(planned.pictureName) : std::nullopt, report.outcome,
                           planned.failure.empty() ? report.message : planned.failure, report.facts});
  }
  errno = 0;
  bool written = std::fwrite(lines.data(), 1, lines.size(), manifest) == lines.size() && std::fflush(manifest) == 0;
  // Kept before fclose(), which may set errno anew; its error counts only when the write and flush
  // had succeeded.
  int error = errno;
  bool closed = manifest == stdout || std::fclose(manifest) == 0;
  if (written && !closed) error = errno;
  if (written && closed) return true;
  why = std::string("cannot write it: ") + std::strerror(error);
  return false;
}

}  // namespace render
