#pragma once
// The fixed shape of each built-in screen: its joined size, how many pieces it is stored in and
// the window the program draws it into.
#include <string>
#include <vector>

namespace artwork {

struct Simulation;
using Problems = std::vector<std::string>;

struct ScreenFormat {
  const char* fileName;  // in resources/viewer/, one piece a line
  int size;              // bytes of the joined string, seams included
  int pieces;
  bool clears;           // drawn on a hidden page that it clears first
  int windowBottom;      // the window is rows 1..windowBottom, columns 1..80
  void (*checkRegions)(const Simulation&, Problems&);
};

constexpr int kMaxPieceBytes = 130;
inline constexpr char kSaveCursor[] = "\x1b[s";
inline constexpr char kRestoreCursor[] = "\x1b[u";

const ScreenFormat& OpeningFormat();
const ScreenFormat& BrowserFormat();
const ScreenFormat& HelpFrameFormat();
const ScreenFormat& ClosingFormat();
const std::vector<const ScreenFormat*>& AllScreenFormats();

// The stored form: pieces separated by LF, no LF at the end.
std::string JoinLines(const std::vector<std::string>& pieces);
std::vector<std::string> SplitLines(const std::string& stored);

}  // namespace artwork
