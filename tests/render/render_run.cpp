/*
 * Runs the renderer through the shell with its outputs redirected to files, then reads them back
 * into an Outcome, and builds art files with a SAUCE record for such runs to read.
 */
#include "tests/render/render_run.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace render_run {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Inside single quotes sh treats only the quote itself specially, so each one closes the string,
// adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

Outcome RunIn(const std::string& folder, const std::vector<std::string>& arguments) {
  std::string command = "cd " + Quoted(folder) + " && " + Quoted(BRISEN_RENDER);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  // The outputs lie outside the folder so that they do not show up among its files. The folder
  // must be an absolute path: the shell resolves these names after the cd, ReadFile from the
  // test's own directory.
  std::string out = folder + "/../stdout", err = folder + "/../stderr";
  int status = std::system((command + " >" + Quoted(out) + " 2>" + Quoted(err)).c_str());
  Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  fs::remove(out);
  fs::remove(err);
  return outcome;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string WithSauce(const std::string& art, const Sauce& sauce) {
  std::string record(128, '\0');
  // Pads with blanks or cuts to the exact width, so the record stays 128 bytes and later fields
  // keep their offsets.
  auto put = [&record](size_t offset, size_t width, const std::string& text) {
    record.replace(offset, width, (text + std::string(width, ' ')).substr(0, width));
  };
  put(0, 7, "SAUCE00");
  put(7, 35, sauce.title);
  put(42, 20, sauce.author);
  put(62, 20, sauce.group);
  put(82, 8, sauce.date);
  record[94] = char(sauce.dataType);
  record[95] = char(sauce.fileType);
  record[96] = 80;  // 80 columns
  record[105] = char(sauce.flags);
  return art + "\x1a" + record;
}

}  // namespace render_run
