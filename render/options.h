#pragma once
// The command line of brisen-render.
#include <string>
#include <vector>

#include "render/cell_picture.h"
#include "render/piece_render.h"

namespace render {

struct Options {
  std::vector<std::string> inputs;  // files, and folders whose art files are taken
  std::string outputDir = ".";
  bool force = false;               // replace pictures already there
  PieceOptions piece;
  Drawing drawing;
  bool text = false;                // UTF-8 text with 24-bit colour escapes instead of a PNG
  int jobs = 0;                     // files at once; 0: one a core
  bool quiet = false;
};

// What the arguments ask for. exitStatus >= 0: nothing runs and `message` is printed, on
// standard output for status 0 (--help, --version), on standard error for 2 (a bad argument).
struct Request {
  int exitStatus = -1;
  std::string message;
  Options options;
};

Request ReadArguments(const std::vector<std::string>& arguments);

}  // namespace render
