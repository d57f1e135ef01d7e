#pragma once
// The command line of brisen-render.
#include <optional>
#include <string>
#include <vector>

#include "render/cell_picture.h"
#include "render/piece_render.h"

namespace render {

// The K-th of N equal parts of a run's files (1 <= K <= N), for runs that share an archive out.
struct Shard {
  int part = 1, parts = 1;
};

struct Options {
  std::vector<std::string> inputs;  // files, and folders whose art files are taken
  bool recursive = false;           // a folder's folders (and packs) too, at any depth
  std::string outputDir = ".";
  bool force = false;               // replace pictures already there
  PieceOptions piece;
  Drawing drawing;
  bool sauce = false;               // iCE colours and cell width from a file's SAUCE record when it has one
  bool trim = false;                // a picture ends with its last row that shows anything
  bool text = false;                // UTF-8 text with 24-bit colour escapes instead of a PNG
  std::string manifest;             // a JSON line for each file into this file ("-": standard output); "": none
  std::optional<Shard> shard;       // only this part of the sorted list of files
  int jobs = 0;                     // files at once; 0: one a core
  bool quiet = false;
};

// The exit status of a run that cannot start: a bad argument, an output folder or a manifest it
// cannot use.
constexpr int kBadArguments = 2;

// What the arguments ask for. exitStatus >= 0: nothing runs and `message` is printed, on
// standard output for status 0 (--help, --version), on standard error for 2 (a bad argument).
struct Request {
  int exitStatus = -1;
  std::string message;
  Options options;
};

Request ReadArguments(const std::vector<std::string>& arguments);

}  // namespace render
