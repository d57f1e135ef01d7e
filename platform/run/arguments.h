#pragma once
// The command line of the three programs, in the GNU form: --help, --version, and one optional
// operand naming where the program starts.
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace run {

enum class Operand {
  Folder,        // [DIR]: the folder to start in
  FolderOrFile,  // [DIR | FILE]: a FILE starts in its folder with FILE selected
};

// An option of one program alone: `--NAME VALUE` or `--NAME=VALUE`, or `--NAME` for a flag.
struct ProgramOption {
  const char* name;   // without the dashes: "delay"
  const char* value;  // the value as --help names it ("N"); nullptr for a flag
  const char* help;   // what it does, one line of --help
  // What a good value is ("a number from 1 to 17"), when this one is not; "" when it is good.
  // nullptr: any value will do.
  std::string (*fault)(const std::string& value) = nullptr;
  // The value names where to start, a FILE or a DIR as the operand does (which then cannot be given).
  bool namesStart = false;
};

// What a program tells the harness about itself, for its --help and its operand.
struct ProgramInfo {
  const char* name;     // "brisenview"
  const char* summary;  // what the program does, one line
  Operand operand;
  const char* keys;     // the keys, one "  KEY  what it does" line each
  const char* reads = nullptr;       // the files it reads and how, whole lines
  const char* exampleArt = nullptr;  // its installed example folder below the data folder, or none
  std::span<const ProgramOption> options = {};
};

// What the arguments ask for. exitStatus >= 0: nothing runs; `message` goes to standard output
// (status 0: help, version) or standard error (status 2: an unknown option, a bad path).
struct StartRequest {
  int exitStatus = -1;
  std::string message;
  std::string hostStartDir;   // "" = the current folder
  std::string hostStartFile;  // a file in hostStartDir to start on; "" = none
  std::vector<std::pair<std::string, std::string>> options;  // the program's own, as given (a flag's value "")
};

StartRequest ReadArguments(const std::vector<std::string>& arguments, const ProgramInfo& info);

}  // namespace run
