// Every art file of the real-world corpus, viewed in each view mode to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/bios/data_area.h"
#include "platform/bios/video.h"
#include "platform/dos/dos.h"
#include "platform/machine/memory.h"
#include "tests/support/host_path.h"
#include "tests/viewer/viewing/viewing_run.h"
#include "viewer/core/screen_state.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/view_file.h"

namespace viewing_test {
namespace {

// Views each art file in the corpus folders in four modes and checks that the view comes back with
// the text mode restored. CorpusArt lists the files through the DOS search calls and estimates
// their screen rows. The parameterized test turns that estimate into a key script, starts a new
// run for each file and then reads the state that ViewFile left. Without a corpus the list is
// empty and the test is skipped.
struct CorpusFile {
  std::string hostDir;
  std::string dosName;
  size_t rows;  // about as many screen rows as the file fills
};

std::vector<CorpusFile> CorpusArt() {
  std::vector<CorpusFile> files;
  const char* corpus = std::getenv("BRISEN_CORPUS");
  if (!corpus) return files;
  for (const char* folder : {"ans", "avt"}) {
    std::string dir = std::string(corpus) + "/" + folder;
    if (!std::filesystem::is_directory(dir)) continue;
    // The DOS search below looks in the machine's start directory, so each folder needs a reset
    // with its own config first.
    pc::Config config = testing_support::VirtualConfig();
    config.hostStartDir = dir;
    pc::Reset(config);
    dos::FindData found{};
    // The search calls write each match into found, so it has to outlive the loop.
    dos::SetDta(&found);
    for (uint16_t error = dos::FindFirst("*.*", 0); error == 0; error = dos::FindNext()) {
      std::ifstream in(testing_support::HostPath(found.name), std::ios::binary);
      std::string bytes{std::istreambuf_iterator<char>(in), {}};
      // Line feeds, plus the rows that wrapping at 80 columns could add, plus two: 1600 bytes with
      // 20 line feeds give 20 + 20 + 2 = 42.
      size_t rows = size_t(std::count(bytes.begin(), bytes.end(), '\n')) + bytes.size() / 80 + 2;
      files.push_back({dir, found.name, std::min<size_t>(rows, 3000)});
    }
  }
  return files;
}

struct ModeCase {
  const char* what;
  const std::string& mode;
  int16_t storeRows;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.what; }

class CorpusView : public ::testing::TestWithParam<ModeCase> {};

TEST_P(CorpusView, EveryFileIsShownToItsEndWithoutAFault) {
  std::vector<CorpusFile> files = CorpusArt();
  if (files.empty()) GTEST_SKIP() << "no corpus";
  const ModeCase& c = GetParam();
  for (const CorpusFile& file : files) {
    SCOPED_TRACE(file.hostDir + " " + file.dosName);
    std::string script;
    // Scroll-back gets one Down per estimated row before Enter; at 3 ms each, the capped 3000 rows
    // take 9 s.
    if (c.storeRows > 0) {
      script = "wait 0.1\n";
      for (size_t i = 0; i < file.rows; ++i) script += "key Down\nwait 0.003\n";
      script += "key Enter\n";
    } else {
      // The text prompts animate until the key; the graphics prompt sleeps until it comes.
      script = c.mode == kModeVga ? "wait 900\nkey Enter\n" : "wait 60\nkey Enter\n";
    }
    pc::Config config = testing_support::VirtualConfig();
    config.hostStartDir = file.hostDir;
    ViewingRun run;
    bool returned = false;
    int16_t menu = -1;
    run.Run(script, [&] {
      PrepareViewer({file.dosName}, c.mode, c.storeRows);
      if (FiftyLineModeChosen()) SetTextLines(50);
      SetWindow(-1, 1, 1, 80, FiftyLineModeChosen() ? 50 : 25);
      delayActive = 1;
      // Cleared before the view, so a nonzero value afterwards was set during it.
      returnToMenu = 0;
      ViewFile(file.dosName);
      delayActive = 0;
      menu = returnToMenu;
      returned = true;
    }, config);
    ASSERT_TRUE(returned);
    EXPECT_EQ(menu, 0);
    EXPECT_EQ(bios::GetVideoMode(), 3);
    // The BIOS stores the row count less one, so 24 means 25 lines; for Lines50 this shows that
    // the 50 lines were undone.
    if (c.storeRows == 0) {
      EXPECT_EQ(mem::Peek(bda::kSegment, bda::kRowsMinusOne) + 1, 25);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, CorpusView,
                         ::testing::Values(ModeCase{"ScrollBack", kMode25, 8000}, ModeCase{"Lines25", kMode25, 0},
                                           ModeCase{"Lines50", kMode50, 0}, ModeCase{"Vga", kModeVga, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace viewing_test
