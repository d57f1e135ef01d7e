/*
 * Produces the artwork files in memory: the encoded screens, then the fonts, then the gallery
 * drawn up from those fonts. Trouble with a screen is added to the caller's problem list and the
 * work goes on, so one call can report several.
 */
#include "tools/artwork/artwork.h"

#include "tools/artwork/ansi_encoder.h"
#include "tools/artwork/fonts.h"
#include "tools/artwork/gallery.h"
#include "tools/artwork/screen_check.h"
#include "tools/artwork/screens.h"

namespace artwork {

namespace {

struct ScreenSource {
  const ScreenFormat& format;
  Canvas (*draw)();
};

}  // namespace

std::vector<OutputFile> MakeArtwork(const std::vector<uint8_t>& plainFont, Problems& problems) {
  std::vector<OutputFile> files;
  const ScreenSource screens[] = {{OpeningFormat(), OpeningScreen},
                                  {BrowserFormat(), BrowserScreen},
                                  {HelpFrameFormat(), HelpFrame},
                                  {ClosingFormat(), ClosingScreen}};
  for (const ScreenSource& screen : screens) {
    const EncodedScreen encoded = EncodeScreen(screen.draw(), screen.format);
    if (!encoded.error.empty()) {
      problems.push_back(encoded.error);
      // A screen that can't be encoded yields no file, whereas one that fails the check below is
      // still listed.
      continue;
    }
    const Problems broken = CheckScreen(encoded.pieces, screen.format);
    problems.insert(problems.end(), broken.begin(), broken.end());
    files.push_back({std::string("resources/viewer/") + screen.format.fileName, JoinLines(encoded.pieces)});
  }
  std::vector<std::vector<uint8_t>> fonts;
  for (int n = 1; n <= 3; ++n) {
    fonts.push_back(BuildFont(n, plainFont));
    // The bytes are copied, since the gallery needs the fonts afterwards. Font n sits at index n -
    // 1.
    files.push_back({"resources/viewer/" + FontFileName(n), std::string(fonts.back().begin(), fonts.back().end())});
  }
  for (OutputFile& file : MakeGallery(fonts, problems)) files.push_back(std::move(file));
  return files;
}

}  // namespace artwork
