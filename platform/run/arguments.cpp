#include "platform/run/arguments.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/display/quoted_text.h"

namespace run {
namespace {

constexpr int kUsageError = 2;

constexpr const char* kEnvironment =
    "Environment:\n"
    "  BRISEN_DISPLAY  window, terminal or headless; unset: window when DISPLAY or\n"
    "                  WAYLAND_DISPLAY is set, else terminal on a terminal, else headless\n"
    "  BRISEN_MACHINE  the PC to run on, as NAME=VALUE,...: cpu=86|286|386|486,\n"
    "                  card=vga|mono, chipset=0..20, video-kb=256..16384, lpt=0..3,\n"
    "                  sound-blaster=on|off, mouse=on|off,\n"
    "                  multitasker=KIND[:MAJOR.MINOR] (the kinds: see the man page)\n"
    "  BRISEN_SCRIPT   headless: the script of keys, clicks, waits and shots to play\n"
    "  BRISEN_SHOTS    headless: the folder the shots go to (default: the script's)\n"
    "  BRISEN_AUDIO    headless: a WAV file that the run's sound is written to\n";

// Installed, the example art lies in the data folder beside the program's (bin/../share); a
// program run from its build shows the source tree's gallery.
std::string ExampleArtFolder(const char* folder) {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  std::filesystem::path installed = (program.parent_path() / BRISEN_DATA_FROM_PROGRAM / folder).lexically_normal();
  if (!error && std::filesystem::is_directory(installed, error)) return installed.string();
  return BRISEN_SOURCE_DIR "/gallery";
}

std::string OperandText(Operand operand) { return operand == Operand::Folder ? "[DIR]" : "[DIR | FILE]"; }

std::string Help(const ProgramInfo& info) {
  std::string name = info.name;
  std::string text = "Usage: " + name + " [OPTION] " + OperandText(info.operand) + "\n" + info.summary + "\n\n";
  text += "  DIR            start in DIR instead of the current folder\n";
  if (info.operand == Operand::FolderOrFile) text += "  FILE           start in FILE's folder with FILE selected\n";
  text += "  -h, --help     show this help and exit\n"
          "      --version  show the version and exit\n\n";
  if (info.reads) text += info.reads;
  if (info.exampleArt) text += "Example art: " + ExampleArtFolder(info.exampleArt) + "\n";
  if (info.reads || info.exampleArt) text += "\n";
  text += std::string("Keys:\n") + info.keys + "  Alt+Enter  in a window: full screen on or off\n\n" + kEnvironment + "\n";
  text += "Exit status: 0 when it ends normally, 1 on a machine it cannot run on,\n"
          "2 for a bad argument or setting, 128+N when signal N ended it.\n";
  return text;
}

StartRequest Stop(int status, std::string message) {
  StartRequest request;
  request.exitStatus = status;
  request.message = std::move(message);
  return request;
}

StartRequest Failure(const ProgramInfo& info, const std::string& what) {
  return Stop(kUsageError, std::string(info.name) + ": " + what + " (see " + info.name + " --help)\n");
}

// "art/logo.ans" lies in "art", "logo.ans" in the current folder, "/logo.ans" in the root.
StartRequest StartOnFile(const std::string& path) {
  StartRequest request;
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    request.hostStartFile = path;
  } else {
    request.hostStartDir = slash == 0 ? "/" : path.substr(0, slash);
    request.hostStartFile = path.substr(slash + 1);
  }
  return request;
}

StartRequest StartAt(const std::string& path, const ProgramInfo& info) {
  struct stat entry;
  if (stat(path.c_str(), &entry) != 0)
    return Failure(info, "cannot open " + display::Quoted(path) + ": " + std::strerror(errno));
  if (S_ISDIR(entry.st_mode)) {
    StartRequest request;
    request.hostStartDir = path;
    return request;
  }
  if (info.operand == Operand::FolderOrFile && S_ISREG(entry.st_mode)) return StartOnFile(path);
  return Failure(info, display::Quoted(path) +
                           (info.operand == Operand::Folder ? " is not a folder" : " is not a folder or a file"));
}

}  // namespace

StartRequest ReadArguments(const std::vector<std::string>& arguments, const ProgramInfo& info) {
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--help") {
      return Stop(0, Help(info));
    } else if (argument == "--version") {
      return Stop(0, std::string(info.name) + " (BrisenView) " BRISEN_VERSION "\n");
    } else {
      return Failure(info, "unknown option " + display::Quoted(argument));
    }
  }
  if (operands.size() > 1) return Failure(info, "too many arguments");
  if (operands.empty()) return {};
  return StartAt(operands[0], info);
}

}  // namespace run
