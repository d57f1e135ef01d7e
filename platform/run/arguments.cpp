#include "platform/run/arguments.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/display/common/quoted_text.h"
#include "platform/dos/path_resolution.h"
#include "platform/pc/installed_path.h"

namespace run {
namespace {

// Help spells this status out as a plain 2 in its text, so the two must change together.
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
  return pc::InstalledElseBuilt(std::filesystem::path(BRISEN_DATA_FROM_PROGRAM) / folder, pc::Installed::Folder,
                                BRISEN_SOURCE_DIR "/gallery");
}

std::string OperandText(Operand operand) { return operand == Operand::Folder ? "[DIR]" : "[DIR | FILE]"; }

// One line for each of the program's own options, their help in a column of its own.
std::string ProgramOptionsHelp(const ProgramInfo& info) {
  constexpr size_t kHelpColumn = 32;
  std::string text;
  for (const ProgramOption& option : info.options) {
    std::string form = std::string("      --") + option.name + (option.value ? std::string(" ") + option.value : "");
    form.resize(std::max(form.size() + 2, kHelpColumn), ' ');
    text += form + option.help + "\n";
  }
  return text;
}

std::string Help(const ProgramInfo& info) {
  std::string name = info.name;
  std::string text = "Usage: " + name + " [OPTION] " + OperandText(info.operand) + "\n" + info.summary + "\n\n";
  text += "  DIR            start in DIR instead of the current folder\n";
  if (info.operand == Operand::FolderOrFile) text += "  FILE           start in FILE's folder with FILE selected\n";
  text += "  -h, --help     show this help and exit\n"
          "      --version  show the version and exit\n";
  text += ProgramOptionsHelp(info) + "\n";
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
    // The root keeps its slash, since substr(0, 0) would give "", which stands for the current
    // folder.
    request.hostStartDir = slash == 0 ? "/" : path.substr(0, slash);
    request.hostStartFile = path.substr(slash + 1);
  }
  return request;
}

// A path that goes on inside a pack ("art/PACK.ZIP/A.ANS"), where the host sees no path at all.
StartRequest StartInPack(const std::string& path, const ProgramInfo& info) {
  dos::NamedEntry entry;
  if (dos::LocateHostPath(path, &entry) != 0)
    return Failure(info, "cannot open " + display::Quoted(path) + ": " + std::strerror(ENOENT));
  if (entry.directory) {
    StartRequest request;
    request.hostStartDir = path;
    return request;
  }
  if (info.operand == Operand::FolderOrFile) return StartOnFile(path);
  return Failure(info, display::Quoted(path) + " is not a folder");
}

// A pack is a file to the host and a folder to the drive.
bool IsPack(const std::string& path) {
  dos::NamedEntry entry;
  return dos::LocateHostPath(path, &entry) == 0 && entry.directory;
}

// `shownAtOnce`: the path is to be shown as Enter would show it, which goes into a pack; the
// viewer's operand selects a pack in its folder, and a program that takes a folder starts in it.
StartRequest StartAt(const std::string& path, const ProgramInfo& info, bool shownAtOnce) {
  struct stat entry;
  if (stat(path.c_str(), &entry) != 0) {
    if (errno == ENOTDIR) return StartInPack(path, info);
    return Failure(info, "cannot open " + display::Quoted(path) + ": " + std::strerror(errno));
  }
  bool packAsFolder = S_ISREG(entry.st_mode) && (shownAtOnce || info.operand != Operand::FolderOrFile) && IsPack(path);
  if (S_ISDIR(entry.st_mode) || packAsFolder) {
    StartRequest request;
    request.hostStartDir = path;
    return request;
  }
  if (info.operand == Operand::FolderOrFile && S_ISREG(entry.st_mode)) return StartOnFile(path);
  return Failure(info, display::Quoted(path) +
                           (info.operand == Operand::Folder ? " is not a folder" : " is not a folder or a file"));
}

// The program's own option that an argument names ("--delay", "--delay=5"); null when none does.
const ProgramOption* ProgramOptionNamed(const std::string& argument, const ProgramInfo& info) {
  if (argument.rfind("--", 0) != 0) return nullptr;
  std::string name = argument.substr(2, argument.find('=') - 2);
  for (const ProgramOption& option : info.options)
    if (name == option.name) return &option;
  return nullptr;
}

// Takes the option with its value (from the argument, or the next one: `at` moves on to it) into
// `given`; a failure when a value is missing, bad, or given to a flag.
std::optional<StartRequest> TakeProgramOption(const ProgramOption& option, const std::vector<std::string>& arguments,
                                              size_t& at, const ProgramInfo& info, StartRequest& given) {
  const std::string& argument = arguments[at];
  const std::string form = std::string("--") + option.name;
  size_t equals = argument.find('=');
  std::string value;
  if (!option.value) {
    if (equals != std::string::npos) return Failure(info, form + " takes no value");
  } else if (equals != std::string::npos) {
    value = argument.substr(equals + 1);
  } else if (at + 1 < arguments.size()) {
    value = arguments[++at];
  } else {
    return Failure(info, form + " needs a value (" + option.value + ")");
  }
  if (option.value && option.fault)
    if (std::string fault = option.fault(value); !fault.empty())
      return Failure(info, form + " must be " + fault + ", not " + display::Quoted(value));
  given.options.emplace_back(option.name, value);
  return std::nullopt;
}

// The path of the program's option that names where it starts, if one was given (the last one).
std::optional<std::string> StartFileOption(const StartRequest& given, const ProgramInfo& info) {
  std::optional<std::string> found;
  for (const auto& [name, value] : given.options)
    for (const ProgramOption& option : info.options)
      if (option.namesStart && name == option.name) found = value;
  return found;
}

}  // namespace

StartRequest ReadArguments(const std::vector<std::string>& arguments, const ProgramInfo& info) {
  std::vector<std::string> operands;
  StartRequest given;
  bool optionsEnded = false;
  for (size_t at = 0; at < arguments.size(); ++at) {
    const std::string& argument = arguments[at];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--help") {
      return Stop(0, Help(info));
    } else if (argument == "--version") {
      return Stop(0, std::string(info.name) + " (BrisenView) " BRISEN_VERSION "\n");
    } else if (const ProgramOption* option = ProgramOptionNamed(argument, info)) {
      if (auto failure = TakeProgramOption(*option, arguments, at, info, given)) return *failure;
    } else {
      return Failure(info, "unknown option " + display::Quoted(argument));
    }
  }
  auto startFile = StartFileOption(given, info);
  if (operands.size() + (startFile ? 1 : 0) > 1) return Failure(info, "too many arguments");
  StartRequest request = startFile         ? StartAt(*startFile, info, true)
                         : operands.empty() ? StartRequest{}
                                            : StartAt(operands[0], info, false);
  if (request.exitStatus < 0) request.options = std::move(given.options);
  return request;
}

}  // namespace run
