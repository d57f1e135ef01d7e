/*
 * Turns the text of a headless script into a list of steps, or into one error message that names
 * the line. ParseScript cuts the text into lines, SplitWords cuts a line into words, and ParseStep
 * checks the words and fills a Step with the help of the smaller parsers. Parsing stops at the
 * first bad line and leaves no steps behind, so a caller gets the whole script or nothing.
 */
#include <charconv>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/bios/key_names.h"
#include "platform/display/common/quoted_text.h"
#include "platform/display/headless/headless.h"
#include "platform/runtime/whole_number.h"

namespace headless {
namespace {

constexpr double kLongestWait = 1e7;  // seconds; keeps machine times far inside 64 bits
constexpr int kColumns = 80, kMostRows = 50;
constexpr size_t kMostQuoted = 40;  // bytes of a bad word that an error message shows

// A word of a bad line as an error message shows it: at most its first bytes.
std::string Quoted(std::string_view word) { return display::Quoted(word, kMostQuoted); }

// Splits a line into words. A word in double quotes may hold blanks and '#', with \" and \\ for
// a quote and a backslash; '#' anywhere else starts the comment.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string word;
      for (++i;; ++i) {
        if (i >= line.size()) {
          error = "a quote is not closed";
          return false;
        }
        if (line[i] == '"') break;
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        word += line[i];
      }
      ++i;
      // An empty pair of quotes still pushes a word, so it counts as an argument.
      words.push_back(std::move(word));
    } else {
      // A bare word also ends at a quote: type"ab" gives the two words type and ab.
      size_t end = line.find_first_of(" \t#\"", i);
      if (end == std::string_view::npos) end = line.size();
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

// The whole word has to be the number: 1.5 and 1e3 pass, while 1.5s leaves the s unread and fails.
// from_chars also reads inf and nan as numbers, so the checks on the value have to turn them away.
bool ParseSeconds(const std::string& word, double& seconds) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), seconds);
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(seconds) && seconds >= 0 &&
         seconds <= kLongestWait;
}

// Shots land in the shots folder and nowhere else: a plain file name, no path.
bool ValidShotName(const std::string& name) {
  // With no leading dot the name can be neither "." nor "..", and the loop below refuses the
  // slash.
  if (name.empty() || name[0] == '.') return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
  return true;
}

// Reads words[1] and words[2], so the caller checks the count first. The message spells out the
// limits and has to change together with kColumns and kMostRows.
bool ParseCell(const std::vector<std::string>& words, Step& step, std::string& error) {
  if (!runtime::ReadWholeNumber(words[1], 1, kColumns, step.col) ||
      !runtime::ReadWholeNumber(words[2], 1, kMostRows, step.row)) {
    error = "the cell must be a column from 1 to 80 and a row from 1 to 50";
    return false;
  }
  return true;
}

// Needs at least one word, or the count of arguments would wrap around; ParseScript passes over
// blank and comment lines before it calls. After a failure the step may be half filled, and the
// caller drops it.
bool ParseStep(const std::vector<std::string>& words, Step& step, std::string& error) {
  const std::string& command = words[0];
  size_t args = words.size() - 1;
  auto wrongCount = [&](const char* usage) {
    error = std::string("expected \"") + usage + "\"";
    return false;
  };
  if (command == "wait") {
    if (args != 1) return wrongCount("wait SECONDS");
    step.kind = Step::Wait;
    if (!ParseSeconds(words[1], step.seconds)) {
      error = Quoted(words[1]) + " is not a number of seconds";
      return false;
    }
  } else if (command == "key") {
    if (args != 1) return wrongCount("key NAME");
    step.kind = Step::Key;
    step.text = words[1];
    if (!bios::KeyByName(step.text)) {
      error = "unknown key " + Quoted(step.text);
      return false;
    }
  } else if (command == "type") {
    if (args != 1) return wrongCount("type \"TEXT\"");
    step.kind = Step::Type;
    step.text = words[1];
    for (char c : step.text)
      if (!bios::KeyByName(std::string(1, c))) {
        error = "no key types the character " + Quoted(std::string(1, c));
        return false;
      }
  } else if (command == "move") {
    if (args != 2) return wrongCount("move COLUMN ROW");
    step.kind = Step::Move;
    return ParseCell(words, step, error);
  } else if (command == "click") {
    if (args != 2 && args != 3) return wrongCount("click COLUMN ROW [left|right]");
    step.kind = Step::Click;
    if (!ParseCell(words, step, error)) return false;
    // Without a third argument the button is the left one: click 10 5 means click 10 5 left.
    std::string button = args == 3 ? words[3] : "left";
    if (button != "left" && button != "right") {
      error = "the button must be left or right, not " + Quoted(button);
      return false;
    }
    step.button = button == "left" ? 0 : 1;
  } else if (command == "shot") {
    if (args != 1) return wrongCount("shot NAME");
    step.kind = Step::Shot;
    step.text = words[1];
    if (!ValidShotName(step.text)) {
      error = "a shot name is letters, digits, '.', '_' and '-', not starting with '.'";
      return false;
    }
  } else {
    error = "unknown step " + Quoted(command);
    return false;
  }
  return true;
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<Step>& steps, std::string& error) {
  steps.clear();
  int lineNumber = 0;
  // Editors on other systems start a UTF-8 file with a byte order mark.
  size_t first = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  for (size_t start = first; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    // A line that ended in CR LF still has its CR here, which would otherwise cling to the last
    // word and make "wait 5" fail.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // When the last line has no newline, end is text.size(), so start passes it and the loop ends.
    start = end + 1;
    // Blank and comment lines count too, so the number in a message matches the one an editor
    // shows.
    ++lineNumber;

    std::vector<std::string> words;
    std::string problem;
    Step step;
    step.kind = Step::Wait;
    if (SplitWords(line, words, problem) && (words.empty() || ParseStep(words, step, problem))) {
      if (!words.empty()) steps.push_back(std::move(step));
      continue;
    }
    error = "line " + std::to_string(lineNumber) + ": " + problem;
    steps.clear();
    return false;
  }
  return true;
}

}  // namespace headless
