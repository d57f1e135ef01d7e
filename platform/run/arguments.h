#pragma once
// The command line of the three programs, in the GNU form: --help, --version, and one optional
// operand naming where the program starts.
#include <string>
#include <vector>

namespace run {

enum class Operand {
  Folder,        // [DIR]: the folder to start in
  FolderOrFile,  // [DIR | FILE]: a FILE starts in its folder with FILE selected
};

// What a program tells the harness about itself, for its --help and its operand.
struct ProgramInfo {
  const char* name;     // "brisenview"
  const char* summary;  // what the program does, one line
  Operand operand;
  const char* keys;     // the keys, one "  KEY  what it does" line each
  const char* reads = nullptr;       // the files it reads and how, whole lines
  const char* exampleArt = nullptr;  // its installed example folder below the data folder, or none
};

// What the arguments ask for. exitStatus >= 0: nothing runs; `message` goes to standard output
// (status 0: help, version) or standard error (status 2: an unknown option, a bad path).
struct StartRequest {
  int exitStatus = -1;
  std::string message;
  std::string hostStartDir;   // "" = the current folder
  std::string hostStartFile;  // a file in hostStartDir to start on; "" = none
};

StartRequest ReadArguments(const std::vector<std::string>& arguments, const ProgramInfo& info);

}  // namespace run
