// The built-in screens as committed: sound by every rule of their format, and drawn by the
// viewer's own interpreter exactly as the generator's model of it draws them.
#include <gtest/gtest.h>

#include "resources/viewer/embedded.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "tools/artwork/screen_check.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"

namespace {

using artwork::ScreenFormat;

std::vector<std::string> CommittedPieces(const ScreenFormat& format) {
  const resources::Blob blob = resources::viewer::Find(format.fileName);
  return artwork::SplitLines(std::string(reinterpret_cast<const char*>(blob.data), blob.size));
}

std::string Joined(const std::vector<std::string>& pieces) {
  std::string joined;
  for (const std::string& piece : pieces) joined += piece;
  return joined;
}

class CommittedScreen : public testing_support::MachineTest,
                        public ::testing::WithParamInterface<const ScreenFormat*> {};

TEST_P(CommittedScreen, KeepsEveryRule) {
  const ScreenFormat& format = *GetParam();
  ASSERT_TRUE(resources::viewer::Find(format.fileName)) << format.fileName;
  for (const std::string& problem : artwork::CheckScreen(CommittedPieces(format), format)) ADD_FAILURE() << problem;
}

TEST_P(CommittedScreen, InterpreterDrawsWhatTheModelDraws) {
  const ScreenFormat& format = *GetParam();
  const std::string joined = Joined(CommittedPieces(format));
  artwork::Problems ignored;
  const artwork::Simulation model = artwork::Simulate(joined, format, ignored);

  // Drawn as the program draws it: the hidden page 1 for the screens that clear, the shown page
  // over blanks of attribute 3 (what the help window's curtain leaves) for the help frame.
  InitVideo();
  const int page = format.clears ? 1 : 0;
  SetWindow(-1, 1, 1, 80, 25);
  for (int row = 1; row <= 25; ++row) ScrollRect(0, row, 1, row, 80, 0, 3);
  SetWindow(static_cast<int16_t>(page), 1, 1, 80, static_cast<int16_t>(format.windowBottom));
  RenderString(joined);
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      const artwork::SimulatedCell& cell = model.At(row, col);
      ASSERT_EQ(screen::Char(row, col, page), cell.ch) << format.fileName << " (" << row << ", " << col << ")";
      ASSERT_EQ(screen::Attr(row, col, page), cell.attr) << format.fileName << " (" << row << ", " << col << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CommittedScreen, ::testing::ValuesIn(artwork::AllScreenFormats()),
                         [](const auto& info) {
                           std::string name = info.param->fileName;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace

