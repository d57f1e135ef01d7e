#pragma once
// brisen-render run as a user runs it, for the tests of the program: its exit status and what it
// wrote on its two outputs.
#include <cstdint>
#include <string>
#include <vector>

namespace render_run {

std::string ReadFile(const std::string& path);

struct Outcome {
  int status;
  std::string out, err;
};

// A word quoted for sh.
std::string Quoted(const std::string& word);

// The program run in `folder` (stderr not a terminal: no progress bar); its outputs are kept
// beside the folder while it runs.
Outcome RunIn(const std::string& folder, const std::vector<std::string>& arguments);

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& folder);

// An art file's bytes with a SAUCE record behind its end-of-file byte.
struct Sauce {
  std::string title, author, group, date;
  uint8_t dataType = 1, fileType = 1, flags = 0;  // an ANSi file, blink, letter spacing unset
};
std::string WithSauce(const std::string& art, const Sauce& sauce);

}  // namespace render_run
