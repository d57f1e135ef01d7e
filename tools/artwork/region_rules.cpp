/*
 * Tests a simulated screen cell by cell against the places that the viewer's code writes into and
 * the marks that must stand there. The public checks run small expectation helpers over ranges of
 * rows and columns, and each breach adds a sentence to the caller's Problems list without ending
 * the check. Rows and columns count from 1, and ranges include both ends. The browser check takes
 * its places mainly from browser_layout; the other three hold their numbers here, so a moved field
 * means a change in this code.
 */
#include "tools/artwork/region_rules.h"

#include <algorithm>
#include <initializer_list>

#include "tools/artwork/icon_glyphs.h"
#include "tools/artwork/palette.h"
#include "viewer/browser/browser_layout.h"

namespace artwork {

namespace {

std::string CellName(int row, int col) { return "(" + std::to_string(row) + ", " + std::to_string(col) + ")"; }

// Space, NUL and 255 have empty glyphs in the PC's character set, so just their background can
// show.
bool IsBlankChar(uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

// Something shows in the cell: a glyph, or a background that is not black.
bool Visible(const SimulatedCell& cell) { return cell.written && (!IsBlankChar(cell.ch) || (cell.attr & 0x70) != 0); }

void Require(Problems& problems, bool holds, const std::string& what) {
  if (!holds) problems.push_back(what);
}

// The text at row/col; in the given attribute unless attr is -1.
void ExpectText(const Simulation& sim, Problems& problems, const char* screen, int row, int col, std::string_view text,
                int attr) {
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    const SimulatedCell& cell = sim.At(row, c);
    // The written flag matters for spaces: an untouched cell also holds a space, but does not
    // count as text.
    Require(problems, cell.written && cell.ch == static_cast<uint8_t>(text[i]) && (attr < 0 || cell.attr == attr),
            std::string(screen) + ": " + CellName(row, c) + " must be character " +
                std::to_string(static_cast<uint8_t>(text[i])) +
                (attr < 0 ? std::string() : " in attribute " + std::to_string(attr)));
    // Bit 7 of an attribute is the blink bit. It is tested apart so that it is caught even when
    // attr is -1 and any colour will do.
    Require(problems, (cell.attr & 0x80) == 0, std::string(screen) + ": " + CellName(row, c) + " blinks");
  }
}

// Spaces written on black pass, since they cannot be seen; a space on a coloured background fails.
void ExpectNothingVisible(const Simulation& sim, Problems& problems, const char* screen, int row, int fromCol,
                          int toCol) {
  for (int col = fromCol; col <= toCol; ++col)
    Require(problems, !Visible(sim.At(row, col)),
            std::string(screen) + ": " + CellName(row, col) + " belongs to the program and must stay blank");
}

// Colours of what shows in a cell: the background always, the foreground when a glyph is drawn.
bool ColoursWithin(const SimulatedCell& cell, std::initializer_list<int> palette) {
  auto allowed = [&palette](int colour) { return std::find(palette.begin(), palette.end(), colour) != palette.end(); };
  // The shift binds before the mask, so attribute 0x4F gives background 4 and foreground 15. A
  // blinking cell fails whatever its colours.
  if ((cell.attr & 0x80) || !allowed(cell.attr >> 4 & 7)) return false;
  return IsBlankChar(cell.ch) || allowed(cell.attr & 15);
}

void ExpectPalette(const Simulation& sim, Problems& problems, const char* screen, int fromRow, int toRow,
                   std::initializer_list<int> palette) {
  for (int row = fromRow; row <= toRow; ++row)
    for (int col = 1; col <= kColumns; ++col) {
      const SimulatedCell& cell = sim.At(row, col);
      // Cells the screen did not write pass, as they carry no colour of its own.
      Require(problems, !cell.written || ColoursWithin(cell, palette),
              std::string(screen) + ": " + CellName(row, col) + " is drawn outside the logo's colours");
    }
}

// The fonts redraw icon codes, so an ordinary character with such a code would show as an icon.
// iconAllowedAt tells for a cell whether the icon is meant there.
void ExpectNoIcons(const Simulation& sim, Problems& problems, const char* screen,
                   bool (*iconAllowedAt)(int row, int col)) {
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kColumns; ++col) {
      const SimulatedCell& cell = sim.At(row, col);
      Require(problems, !cell.written || !IsIconCode(cell.ch) || iconAllowedAt(row, col),
              std::string(screen) + ": " + CellName(row, col) + " uses icon code " + std::to_string(cell.ch) +
                  ", which the font redraws");
    }
}

bool NowhereAllowed(int, int) { return false; }

bool IsBrowserIconPlace(int row, int col) {
  using namespace browser_layout;
  // Columns ending in 5 to 8 match the bracket, two icons and bracket of a button that starts in a
  // column ending in 2: from 12, offsets 3 to 6 are columns 15 to 18. ButtonColumn(kButtons) is
  // where one more button would start, so it bounds the row on the right.
  if (row == kButtonRow) return col % 10 >= 5 && col % 10 <= 8 && col < ButtonColumn(kButtons);
  if (row == kTitleRow) return col >= kTitleIconCol && col < kTitleIconCol + static_cast<int>(kTitleIcons.size());
  return row == kSliderRow && col == kSliderEndCol;
}

// Row 16 is the frame's line of middle dots, which is let through even if a font redraws that
// code.
bool IsHelpRulePlace(int row, int) { return row == 16; }

// Half blocks count as well, because HelpFrame draws its top and bottom edges with them.
bool IsBlock(uint8_t ch) { return ch == kFullBlock || ch == kLowerHalf || ch == kUpperHalf; }

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace

void CheckOpeningRegions(const Simulation& sim, Problems& problems) {
  constexpr const char* screen = "opening screen";
  // The picture keeps to rows 2 to 22, so the rows around it must show nothing.
  for (int row : {1, 23, 24, 25}) ExpectNothingVisible(sim, problems, screen, row, 1, kColumns);
  ExpectPalette(sim, problems, screen, 2, 22, {0, 4, 12, 8, 7, 15});
  ExpectNoIcons(sim, problems, screen, NowhereAllowed);
}

void CheckBrowserRegions(const Simulation& sim, Problems& problems) {
  using namespace browser_layout;
  constexpr const char* screen = "browser frame";
  ExpectPalette(sim, problems, screen, 1, 13, {0, 1, 9, 8, 7, 15});
  // A button takes seven cells: for k = 0, "F1-" at offsets 0 to 2, the bracket at 3, icons at 4
  // and 5, the closing bracket at 6. The label may have any colour, the rest must match its
  // attribute.
  for (int k = 0; k < kButtons; ++k) {
    const int col = ButtonColumn(k);
    ExpectText(sim, problems, screen, kButtonRow, col, "F" + std::to_string(k + 1) + "-", -1);
    ExpectText(sim, problems, screen, kButtonRow, col + 3, std::string(1, static_cast<char>(kBracketOpen)), kBracketAttr);
    ExpectText(sim, problems, screen, kButtonRow, col + 4,
               std::string{static_cast<char>(kButtonIcons[k][0]), static_cast<char>(kButtonIcons[k][1])},
               kButtonIconAttr);
    ExpectText(sim, problems, screen, kButtonRow, col + 6, std::string(1, static_cast<char>(kBracketClose)),
               kBracketAttr);
  }
  ExpectNothingVisible(sim, problems, screen, kPromptRow, 1, kColumns);
  ExpectText(sim, problems, screen, kTitleRow, kTitleCol, kTitle, kTitleAttr);
  ExpectText(sim, problems, screen, kTitleRow, kTitleIconCol,
             std::string(kTitleIcons.begin(), kTitleIcons.end()), kTitleAttr);
  // kLabels is indexed from kListTop, so it needs an entry for each row down to kListBottom. A
  // separator may be any visible glyph, but not a coloured blank.
  for (int row = kListTop; row <= kListBottom; ++row) {
    for (int col : kSeparatorCols)
      Require(problems, Visible(sim.At(row, col)) && !IsBlankChar(sim.At(row, col).ch),
              std::string(screen) + ": no panel separator at " + CellName(row, col));
    ExpectText(sim, problems, screen, row, kLabelCol, kLabels[row - kListTop], -1);
  }
  ExpectText(sim, problems, screen, kSliderRow, kSliderEndCol, std::string(1, static_cast<char>(kSliderEnd)),
             kSliderEndAttr);
  for (const Place& place : kProgramPlaces) ExpectNothingVisible(sim, problems, screen, place.row, place.fromCol, place.toCol);
  // Blank is not enough here: the cell must be unwritten, as printing the last cell scrolls the
  // window.
  Require(problems, !sim.At(kRows, kColumns).written, std::string(screen) + ": draws the last cell (25, 80)");
  ExpectNoIcons(sim, problems, screen, IsBrowserIconPlace);
}

void CheckHelpFrameRegions(const Simulation& sim, Problems& problems) {
  constexpr const char* screen = "help frame";
  // The test is for written, not visible: help is drawn over the browser, and even a black space
  // would wipe out a cell of it.
  for (int row = 1; row < 14; ++row)
    for (int col = 1; col <= kColumns; ++col)
      Require(problems, !sim.At(row, col).written, std::string(screen) + ": draws above row 14 at " + CellName(row, col));
  for (int col = 1; col <= kColumns; ++col) {
    for (int row : {14, 25}) {
      // The corner is left out here because it must stay unwritten, which is tested further down.
      if (row == 25 && col == kColumns) continue;
      Require(problems, sim.At(row, col).written && IsBlock(sim.At(row, col).ch),
              std::string(screen) + ": border missing at " + CellName(row, col));
    }
  }
  for (int row = 15; row <= 24; ++row)
    for (int col : {1, kColumns})
      Require(problems, sim.At(row, col).written && IsBlock(sim.At(row, col).ch),
              std::string(screen) + ": border missing at " + CellName(row, col));
  Require(problems, !sim.At(kRows, kColumns).written, std::string(screen) + ": draws the last cell (25, 80)");
  // Reads columns 3 to 29. Searching backwards from position 0 can match just at the start, so the
  // name must begin in column 3.
  const std::string title = sim.Text(15, 3, 27);
  Require(problems, title.rfind("BrisenView", 0) == 0 && Contains(title, "2.O") && Contains(title, "Help"),
          std::string(screen) + ": row 15 must begin at column 3 with the viewer's name, 2.O and Help");
  // Leaves room for the page counter; preview.cpp writes its eleven characters from column 30, up
  // to column 40.
  ExpectNothingVisible(sim, problems, screen, 15, 30, 41);
  // Reads columns 42 to 79 and wants a glyph in 79, so the credit must end against the border.
  // HelpFrame starts its 24 characters at 80 - 24 = 56, which ends them there.
  const std::string credit = sim.Text(15, 42, 38);
  Require(problems, Contains(credit, "Brisen") && Contains(credit, "1994") && !IsBlankChar(sim.At(15, 79).ch),
          std::string(screen) + ": row 15 must end in the production credit with its year");
  ExpectText(sim, problems, screen, 16, 2, std::string(78, static_cast<char>(kMiddleDot)), -1);
  for (int row = 17; row <= 24; ++row) ExpectNothingVisible(sim, problems, screen, row, 2, 79);
  ExpectNoIcons(sim, problems, screen, IsHelpRulePlace);
}

void CheckClosingRegions(const Simulation& sim, Problems& problems) {
  constexpr const char* screen = "closing screen";
  for (int row : {2, 9})
    for (int col = 1; col <= kColumns; ++col)
      Require(problems, sim.At(row, col).written && sim.At(row, col).ch == kRule,
              std::string(screen) + ": the rule of row " + std::to_string(row) + " is broken at " + CellName(row, col));
  // The version and date are matched with the letter O where a zero might be expected, so a screen
  // that uses digits fails.
  const std::string version = sim.Text(4, 1, kColumns);
  Require(problems, Contains(version, "BrisenView") && Contains(version, "Version 2.OO") && Contains(version, "O7/O5/94"),
          std::string(screen) + ": row 4 must hold BrisenView, Version 2.OO and O7/O5/94");
  // The name may stand in any one of the three rows, so the results are gathered before the rule
  // is tested.
  bool group = false;
  for (int row = 5; row <= 7; ++row) group = group || Contains(sim.Text(row, 1, kColumns), "Brisen");
  Require(problems, group, std::string(screen) + ": the credits of rows 5-7 must name Brisen");
  for (int row = 11; row <= 24; ++row) ExpectNothingVisible(sim, problems, screen, row, 1, kColumns);
}

}  // namespace artwork
