/*
 * Reads the command line into a Request, in one pass from left to right. Plain flags set their
 * field of Options at once; anything else goes to TakeValue, which finds the option and its value
 * in any of the accepted spellings, and then to Apply, which checks the value and stores it. The
 * first wrong argument ends the reading with a Failure, and help or version end it with their
 * text. When an option is given twice, the later value replaces the earlier one.
 */
#include "render/options.h"

#include <climits>
#include <string_view>

#include "platform/display/common/quoted_text.h"
#include "platform/runtime/whole_number.h"

namespace render {
namespace {

// Used for both the check and the error text of -j, so the two agree.
constexpr int kMostJobs = 1024;

// Plain literal text that nothing ties to the parser: an option, default or limit changed in the
// code has to be changed here by hand too.
constexpr const char* kHelp =
    "Usage: brisen-render [OPTION]... FILE...\n"
    "Draws ANSI and Avatar art as BrisenView's 25-line view shows it: each FILE (or\n"
    "every art file of a folder or ZIP pack given instead) to NAME.png in the output\n"
    "folder, the rows the piece scrolls away in order, then its last screen. The PNG\n"
    "names its source, and the title, author, group and date of a SAUCE record.\n"
    "\n"
    "  -o DIR            into DIR, made if missing (default: the current folder)\n"
    "  -r, --recursive   walk folders and packs into their folders, at any depth\n"
    "                    (SUB/A.ANS gives SUB_A.ANS.png)\n"
    "      --force       replace pictures already there (else they are skipped)\n"
    "      --cells 9|8   9-dot cells as the VGA draws text (default), or 8-dot\n"
    "      --rows 25|50  the 25-line view, 8x16 font (default), or the 50-line, 8x8\n"
    "      --screen      only the last screen\n"
    "      --ice         attribute bit 7 as a bright background instead of blink\n"
    "      --sauce       iCE colours and 8 or 9-dot cells as a file's SAUCE record sets\n"
    "                    them, when it has one (else as the options above say)\n"
    "      --trim        end the picture with its last row that shows anything\n"
    "      --text        NAME.txt instead: UTF-8 text with 24-bit colour escapes\n"
    "      --manifest FILE\n"
    "                    write FILE (\"-\": standard output) at the end: a JSON line\n"
    "                    for each file, its source, output, status, size and SAUCE\n"
    "      --shard K/N   only the K-th of N equal parts of the sorted list of files\n"
    "  -j N              N files at once (default: one for each core); a small batch\n"
    "                    takes one for each 192 KiB of its files (two at least)\n"
    "  -q                no progress bar and no summary; failures are still told\n"
    "  -h, --help        show this help and exit\n"
    "      --version     show the version and exit\n"
    "\n"
    "The art files of a folder: names ending in ANS, AVT, ASC, LIT, BRV or TXT, in\n"
    "any case. A picture is cut at 50000 text rows and at a line longer than 64 KiB.\n"
    "--shard cuts the list after -r walked it; the manifest's names are JSON strings,\n"
    "control bytes and bytes that are not UTF-8 as U+FFFD, the exact bytes then in\n"
    "hex as source_hex and output_hex.\n"
    "\n"
    "Exit status: 0 when every file was drawn or skipped, 1 when any failed\n"
    "(unreadable, not art, cut, not written), 2 for a bad argument, an output folder\n"
    "it cannot make or a manifest it cannot write, 128 + N when signal N ended it.\n";

// Starts from a fresh Request, so options read before the mistake are not handed on.
Request Failure(const std::string& what) {
  Request request;
  request.exitStatus = kBadArguments;
  request.message = "brisen-render: " + what + " (see brisen-render --help)\n";
  return request;
}

// An option that takes a value: "--cells 8", "--cells=8", and for short ones "-j4".
struct Valued {
  std::string_view name;
  // Empty when there is no short form; TakeValue tests for that first, as every argument starts
  // with an empty string.
  std::string_view shortName;
};
// Apply tells the options apart by these long names and takes whatever it does not name as --jobs,
// so a new entry needs its own branch there.
constexpr Valued kValued[] = {{"--output", "-o"}, {"--cells", ""},    {"--rows", ""},
                              {"--jobs", "-j"},   {"--manifest", ""}, {"--shard", ""}};

// Sets `value` and consumes the argument(s) when `argument` is one of the valued options.
const Valued* TakeValue(const std::vector<std::string>& arguments, size_t& i, std::string& value, bool& missing) {
  std::string_view argument = arguments[i];
  for (const Valued& option : kValued) {
    bool asShort = !option.shortName.empty() && argument.starts_with(option.shortName);
    // The option stands alone, so its value is the next argument, even one that starts with a
    // dash: "-o -q" names a folder "-q". Moving `i` on keeps ReadArguments from reading the value
    // again as an operand.
    if (argument == option.name || (asShort && argument.size() == option.shortName.size())) {
      missing = i + 1 >= arguments.size();
      if (!missing) value = arguments[++i];
      return &option;
    }
    // For "--cells=8" the name is 7 characters, the "=" is at index 7 and the value starts at 8.
    // "--cells=" gives an empty value, which is left to Apply to judge. The size is tested before
    // the index is used.
    if (argument.starts_with(option.name) && argument.size() > option.name.size() && argument[option.name.size()] == '=') {
      value = argument.substr(option.name.size() + 1);
      return &option;
    }
    // Reached only when more follows the short name, so "-j4" gives "4".
    if (asShort) {
      value = argument.substr(option.shortName.size());
      return &option;
    }
  }
  return nullptr;
}

// "K/N" as a part K of N parts.
std::optional<Shard> ReadShard(std::string_view text) {
  size_t slash = text.find('/');
  Shard shard;
  // K is read first because it is the lower bound for N: "2/3" is taken as part 2 of 3, while
  // "4/3" is refused as 3 is below 4. The order of the tests matters, since the second read uses
  // the part that the first one stored.
  if (slash == std::string_view::npos || !runtime::ReadWholeNumber(text.substr(0, slash), 1, INT_MAX, shard.part) ||
      !runtime::ReadWholeNumber(text.substr(slash + 1), shard.part, INT_MAX, shard.parts))
    return std::nullopt;
  return shard;
}

// Applies a valued option; an error text when its value is wrong.
std::string Apply(const Valued& option, const std::string& value, Options& options) {
  int number = 0;
  if (option.name == "--output") {
    if (value.empty()) return "-o needs a folder";
    options.outputDir = value;
  } else if (option.name == "--cells") {
    if (!runtime::ReadWholeNumber(value, 8, 9, number)) return "--cells takes 9 or 8, not " + display::Quoted(value);
    options.drawing.cellWidth = number;
  } else if (option.name == "--rows") {
    // The range alone would let 30 through, so the two accepted values are compared as well.
    if (!runtime::ReadWholeNumber(value, 25, 50, number) || (number != 25 && number != 50))
      return "--rows takes 25 or 50, not " + display::Quoted(value);
    options.piece.rows = number;
  } else if (option.name == "--manifest") {
    if (value.empty()) return "--manifest needs a file";
    options.manifest = value;
  } else if (option.name == "--shard") {
    // On a wrong value this leaves the shard empty, which the next line turns into the error.
    options.shard = ReadShard(value);
    if (!options.shard) return "--shard takes K/N, part K of N parts (1 <= K <= N), not " + display::Quoted(value);
  } else {
    // The branch for --jobs, the one entry of kValued not compared by name above.
    if (!runtime::ReadWholeNumber(value, 1, kMostJobs, number))
      return "-j takes a number of files at once from 1 to " + std::to_string(kMostJobs) + ", not " +
             display::Quoted(value);
    options.jobs = number;
  }
  // An empty text means the value was taken.
  return "";
}

}  // namespace

// The loop starts at index 0, so `arguments` must come without the program's own name, or that
// would be taken as a file.
Request ReadArguments(const std::vector<std::string>& arguments) {
  Request request;
  Options& options = request.options;
  bool operandsOnly = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" and an empty argument count as operands. The test for empty comes before the look
    // at the first character.
    if (operandsOnly || argument == "-" || argument.empty() || argument[0] != '-') {
      options.inputs.push_back(argument);
      continue;
    }
    if (argument == "--") {
      // Only the first "--" is dropped; after it everything is an operand, so a file named "-r" or
      // "--" can be given.
      operandsOnly = true;
    } else if (argument == "-h" || argument == "--help") {
      // Returned at once, so no files are needed and later arguments are not looked at, but a
      // wrong one before it has already failed.
      return {0, kHelp, {}};
    } else if (argument == "--version") {
      return {0, "brisen-render (BrisenView) " BRISEN_VERSION "\n", {}};
    } else if (argument == "--force") {
      options.force = true;
    } else if (argument == "--screen") {
      options.piece.screenOnly = true;
    } else if (argument == "--ice") {
      options.drawing.ice = true;
    } else if (argument == "-r" || argument == "--recursive") {
      options.recursive = true;
    } else if (argument == "--sauce") {
      options.sauce = true;
    } else if (argument == "--trim") {
      options.trim = true;
    } else if (argument == "--text") {
      options.text = true;
    } else if (argument == "-q" || argument == "--quiet") {
      options.quiet = true;
    } else {
      std::string value;
      bool missing = false;
      const Valued* option = TakeValue(arguments, i, value, missing);
      // Short flags are not split when joined: "-rq" matches nothing and is told as unknown.
      if (!option) return Failure("unknown option " + display::Quoted(argument));
      if (missing) return Failure(std::string(argument) + " needs a value");
      if (std::string error = Apply(*option, value, options); !error.empty()) return Failure(error);
    }
  }
  // Asked after the loop, since files may stand before, between or after the options.
  if (options.inputs.empty()) return Failure("no files given");
  return request;
}

}  // namespace render
