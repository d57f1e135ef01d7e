/*
 * Runs viewer code under a scripted headless display and turns the screenshots it leaves into
 * values that tests can compare. A test writes art files, calls Run with a program that prepares
 * the viewer and views a file, then reads shots back by name. The script names the shots, and they
 * land in a directory owned by the ViewingRun, so reading works after Run has returned but not
 * once that object is gone. Text shots come from .txt files, pixel shots from .png files.
 */
#include "tests/viewer/viewing/viewing_run.h"

#include <png.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/bios/video.h"
#include "platform/display/common/cp437.h"
#include "platform/display/headless/headless.h"
#include "platform/dos/dos.h"
#include "platform/run/run.h"
#include "platform/vga/vga.h"
#include "viewer/browser/browser.h"
#include "viewer/browser/file_list.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/picture/gif_view.h"
#include "viewer/start_values.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/keyboard_mouse.h"
#include "viewer/viewing/view_file.h"

namespace viewing_test {
namespace {

// Throws when the file can't be opened, so a shot the script never reached fails the test by name
// instead of reading as an empty screen.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no shot " + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// UTF-8 back to code page 437 through the glyph map.
std::string ToCp437(const std::string& utf8) {
  static const std::map<char32_t, char> bytes = [] {
    std::map<char32_t, char> map;
    for (int b = 0; b < 256; ++b) map[cp437::ToUnicode(uint8_t(b))] = char(b);
    return map;
  }();
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char lead = utf8[i];
    // The lead byte gives the sequence length, and the mask keeps its payload bits. For E2 94 82
    // the length is 3, the lead yields 2, and the two following bytes make it 0x94 and then
    // 0x2502.
    int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
    // Throws std::out_of_range for a character that the glyph map gives to no byte.
    out += bytes.at(code);
    i += size_t(length);
  }
  return out;
}

}  // namespace

int ViewingRun::Run(const std::string& script, const std::function<void()>& program, pc::Config config) {
  std::vector<headless::Step> steps;
  std::string error;
  if (!headless::ParseScript(script, steps, error)) throw std::runtime_error(error);
  headless::Display display(std::move(steps), shots_.path());
  // A directory already named in the config wins; config is a by-value copy, so the caller's stays
  // unchanged.
  if (config.hostStartDir.empty()) config.hostStartDir = art_.path();
  return run::RunOn(display, config, program);
}

TextShot ViewingRun::Text(const std::string& shotName) const {
  std::istringstream in(ReadWhole(shots_.path() + "/" + shotName + ".txt"));
  TextShot shot;
  std::string line;
  while (std::getline(in, line) && !line.empty()) shot.rows.push_back(ToCp437(line));
  // The loop above has consumed the empty line that separates characters from attributes. Blank
  // screen rows don't end it early, as they still hold spaces.
  while (std::getline(in, line) && !line.empty()) {
    std::vector<uint8_t> attrs;
    // Two hex digits make one cell: "1B" becomes 0x1B.
    for (size_t i = 0; i + 1 < line.size(); i += 2) attrs.push_back(uint8_t(std::stoi(line.substr(i, 2), nullptr, 16)));
    shot.attrs.push_back(attrs);
  }
  return shot;
}

RgbaShot ViewingRun::Rgba(const std::string& shotName) const {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::string path = shots_.path() + "/" + shotName + ".png";
  if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error("no picture " + path);
  image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE depends on the format, so RGBA must be set first; 640x480 then needs 1,228,800
  // bytes.
  RgbaShot shot{int(image.width), int(image.height), std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
  png_image_finish_read(&image, nullptr, shot.rgba.data(), 0, nullptr);
  return shot;
}

PictureShot ViewingRun::Picture(const std::string& shotName) const {
  RgbaShot pixels = Rgba(shotName);
  const std::vector<uint8_t>& rgba = pixels.rgba;

  // The colours as the card shows them in mode 12h, drawn on the machine the run left behind.
  bios::SetVideoMode(0x12);
  // One pixel per colour along the top row, so colour c is found at byte c * 4 of the rendered
  // frame. This overwrites the machine's screen, but not the saved shots.
  for (int c = 0; c < 16; ++c) vga::PutPixel(c, 0, uint8_t(c));
  vga::Frame frame;
  vga::RenderFrame(frame);
  std::map<uint32_t, uint8_t> colourOf;
  auto key = [](const uint8_t* p) { return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]; };
  for (int c = 0; c < 16; ++c) colourOf[key(&frame.rgba[size_t(c) * 4])] = uint8_t(c);

  PictureShot shot;
  shot.width = pixels.width;
  shot.height = pixels.height;
  // A pixel matching none of the 16 colours throws rather than being rounded to a near one.
  for (size_t i = 0; i < rgba.size(); i += 4) shot.colours.push_back(colourOf.at(key(&rgba[i])));
  return shot;
}

void PrepareViewer(const std::vector<std::string>& names, const std::string& viewMode, int16_t storeRows,
                   int16_t delayLevel) {
  // Defaults go in first, so that the settings assigned below are not overwritten by them.
  SetStartValues();
  InitGifModes();
  InitVideo();
  SetCursorTracking(0);
  mouseButtons = MouseInit();
  std::string dir = dos::CurrentDirectory();
  startDir = "C:" + (dir.empty() ? "" : "\\" + dir);
  // The store gets at least one row even when it is off; storeRowsInUse below keeps the 0.
  CreateScrollBackStore(storeRows < 1 ? 1 : storeRows);
  settings.viewModeName = viewMode;
  settings.delayLevel = delayLevel;
  settings.storeRowsInUse = storeRows;
  fileList.fileCount = int16_t(names.size());
  // Names are listed from index 1, hence the extra tag entry.
  fileList.fileTags.assign(size_t(fileList.fileCount) + 1, "0");
  for (size_t i = 0; i < names.size(); ++i) fileList.fileListArray[i + 1] = names[i];
}

void ViewAsTheBatchLoopDoes(const std::string& name) {
  SetWindow(-1, 1, 1, 80, FiftyLineModeChosen() ? 50 : 25);
  delayActive = 1;
  // Cleared so that the value read afterwards comes from this viewing.
  returnToMenu = 0;
  ViewFile(name);
  delayActive = 0;
}

const ViewMode kViewModes[4] = {{"25 lines", kMode25, 0}, {"scroll-back", kMode25, 100}, {"50 lines", kMode50, 0},
                                {"640x480", kModeVga, 0}};

void ViewIn(const ViewMode& mode, const std::string& name) {
  PrepareViewer({name}, mode.name, mode.storeRows);
  // Follows PrepareViewer, which stores the view mode and initialises the video.
  if (FiftyLineModeChosen()) SetTextLines(50);
  ViewAsTheBatchLoopDoes(name);
}

std::string Lines(int count, const std::function<std::string(int)>& line) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += line(i) + "\r\n";
  return text;
}

}  // namespace viewing_test
