#pragma once
// The places of the browser frame that the program prints into or lights up; the artwork tool
// draws the frame around them.
#include <array>
#include <cstdint>

namespace browser_layout {

constexpr int kButtonRow = 14;
constexpr int kPromptRow = 15;
constexpr int kButtons = 8;
// Button k spans columns 2 + 10k .. 8 + 10k: "Fn-", a bracket, two icon characters, a bracket.
constexpr int ButtonColumn(int k) { return 2 + 10 * k; }
constexpr std::array<std::array<uint8_t, 2>, kButtons> kButtonIcons = {
    {{193, 194}, {195, 196}, {197, 198}, {199, 200}, {201, 202}, {203, 204}, {208, 210}, {209, 210}}};
constexpr uint8_t kBracketOpen = 221, kBracketClose = 222;
constexpr uint8_t kBracketAttr = 0x08, kButtonIconAttr = 0x09;

constexpr int kTitleRow = 17, kTitleCol = 26;
constexpr char kTitle[] = "B r i s e n  V i e w  v 2 . O   ";
constexpr uint8_t kTitleAttr = 0x70;
constexpr int kTitleIconCol = 70;
constexpr std::array<uint8_t, 5> kTitleIcons = {130, 131, 132, 134, 133};

constexpr int kListTop = 20, kListBottom = 24;
constexpr std::array<int, 2> kSeparatorCols = {19, 49};
constexpr int kLabelCol = 51;
constexpr std::array<const char*, 5> kLabels = {"Delay", "Size", "Mask", "Grafix", "ScrollBack"};

constexpr int kSliderRow = 20, kSliderStartCol = 57, kSliderEndCol = 79;
constexpr uint8_t kSliderEnd = 136, kSliderEndAttr = 0x0F;

// The settings fields beside the labels, where the program prints the current choices.
struct Cell {
  int row, col;
};
constexpr Cell kDelayBar = {kSliderRow, kSliderStartCol + 1};
constexpr Cell kViewModeField = {21, 57};
constexpr Cell kMaskField = {22, 57};
constexpr Cell kGifModeField = {23, 59};
constexpr Cell kScrollBackField = {24, 62};

// Cells the program writes after the frame is drawn, which the frame leaves blank.
struct Place {
  int row, fromCol, toCol;
};
constexpr std::array<Place, 16> kProgramPlaces = {{
    {20, 2, 18}, {21, 2, 18}, {22, 2, 18}, {23, 2, 18}, {24, 2, 18},       // tag marks, names, arrows
    {20, 20, 48}, {21, 20, 48}, {22, 20, 48}, {23, 20, 48}, {24, 20, 48},  // descriptions
    {kSliderRow, kSliderStartCol, 78},                                     // slider start and delay bar
    {kViewModeField.row, kViewModeField.col, 76},                          // view mode
    {kMaskField.row, kMaskField.col, 77},                                  // file mask (and its editor)
    {kGifModeField.row, kGifModeField.col, 78},                            // GIF resolution
    {kScrollBackField.row, kScrollBackField.col, 73},                      // scroll-back frames
    {25, 80, 80},                                                          // the frame's last cell
}};

}  // namespace browser_layout
