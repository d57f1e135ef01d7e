#include "tools/artwork/gallery.h"

#include <algorithm>
#include <cctype>

#include "tools/artwork/gallery_pieces.h"

namespace artwork {

namespace {

// What the browser shows beside each entry: its name as listed, a colour code, the text.
struct Description {
  const char* name;
  char colour;
  const char* text;
};
constexpr Description kDescriptions[] = {
    {"MINIS\\", '9', "Two small pieces"},
    {"AURORA.GIF", 'A', "Northern lights, 640x480"},
    {"PLASMA.GIF", 'D', "Plasma, 6-bit palette"},
    {"BRISEN.ANS", 'C', "The group's logo, shaded"},
    {"CITY.AVT", 'E', "City lights, all Avatar"},
    {"GROUP.BRV", '9', "Who we are"},
    {"POEM.LIT", '6', "A poem for the modem age"},
    {"README.TXT", '7', "What is in this gallery"},
    {"SCROLLER.ANS", 'B', "A helix 300 lines tall"},
    {"SUNSET.ANS", 'D', "Sunset over a quiet sea"},
    {"WAVES.ASC", '3', "Plain ascii waves"},
    {"HEART.ANS", '4', "A shaded heart"},
    {"STARS.AVT", 'B', "Avatar pattern repeats"},
};
constexpr size_t kDescriptionWidth = 29;  // the list's description column

// The description file: names padded to 12 columns, seven free columns, the code in column 20,
// then the text, a blank first to keep it off the list's separator as the class labels do.
std::string DescriptionFile() {
  std::string file;
  for (const Description& d : kDescriptions) {
    std::string line = d.name;
    line.resize(19, ' ');
    line += d.colour;
    line += ' ';
    line += d.text;
    file += line + "\r\n";
  }
  return file;
}

// A valid DOS name: up to eight characters, a dot and up to three, upper case, nothing DOS forbids.
bool IsDosName(const std::string& name) {
  const size_t dot = name.find('.');
  const std::string base = name.substr(0, dot), ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  auto valid = [](const std::string& part) {
    return std::all_of(part.begin(), part.end(), [](unsigned char c) {
      return (std::isupper(c) || std::isdigit(c) || std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos);
    });
  };
  return !base.empty() && base.size() <= 8 && ext.size() <= 3 && ext.find('.') == std::string::npos && valid(base) &&
         valid(ext);
}

}  // namespace

std::vector<OutputFile> MakeGallery(const std::vector<std::vector<uint8_t>>& fonts, Problems& problems) {
  std::vector<OutputFile> files = {
      {"gallery/BRISEN.ANS", LogoPiece()},      {"gallery/GROUP.BRV", GroupPiece()},
      {"gallery/SUNSET.ANS", SunsetPiece()},    {"gallery/CITY.AVT", CityPiece()},
      {"gallery/SCROLLER.ANS", ScrollerPiece()}, {"gallery/MINIS/HEART.ANS", HeartPiece()},
      {"gallery/MINIS/STARS.AVT", StarsPiece()}, {"gallery/README.TXT", ReadmeText()},
      {"gallery/POEM.LIT", PoemText()},          {"gallery/WAVES.ASC", WavesText()},
      {"gallery/BRI-VIEW.DSC", DescriptionFile()},
  };
  for (size_t i = 0; i < fonts.size(); ++i)
    files.push_back({"gallery/BRV-FNT" + std::to_string(i + 1) + ".BIN", std::string(fonts[i].begin(), fonts[i].end())});
  for (const OutputFile& file : files) {
    for (size_t start = 8; start < file.path.size();) {
      const size_t end = std::min(file.path.find('/', start), file.path.size());
      if (!IsDosName(file.path.substr(start, end - start))) problems.push_back(file.path + ": not a DOS 8.3 name");
      start = end + 1;
    }
  }
  for (const Description& d : kDescriptions) {
    if (std::string(d.text).size() + 1 > kDescriptionWidth)
      problems.push_back(std::string(d.name) + ": description too long");
    if (std::string(d.name).size() > 12) problems.push_back(std::string(d.name) + ": name longer than 12");
  }
  return files;
}

}  // namespace artwork
