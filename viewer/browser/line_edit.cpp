/*
 * Reads one line of text in a field on the screen. Before every key LineEdit redraws the field
 * with ShowField and places the hardware cursor; it then applies the key to the text and to the
 * position p, until Enter or Esc ends the loop.
 */
#include "viewer/browser/line_edit.h"

#include "viewer/browser/text_cursor.h"
#include "viewer/core/direct_video.h"
#include "viewer/viewing/keyboard_mouse.h"

namespace {

constexpr int16_t kOverwriteStart = 31, kInsertStart = 25, kCursorEnd = 31;

// Needs a text of at most maxLength characters. One cell more than that is drawn, for the cursor
// behind a full text: with 3 allowed, "an" gets two fill characters.
void ShowField(const std::string& text, int16_t row, int16_t col, int16_t maxLength, char fill) {
  VidPrintAt(text, row, col, 11, 0, 1);
  VidPrintAt(std::string(maxLength - text.size() + 1, fill), row, int16_t(col + text.size()), 3, 0, 1);
}

}  // namespace

std::string LineEdit(int16_t row, int16_t col, int16_t maxLength, const std::string& initial) {
  bool insert = false;
  ShowTextCursor(kOverwriteStart, kCursorEnd);
  // The cut establishes what each key then preserves: p <= text.size() <= maxLength.
  std::string text = initial.substr(0, maxLength);
  size_t p = text.size();
  const size_t m = size_t(maxLength);
  for (;;) {
    ShowField(text, row, col, maxLength, '\xB0');
    PlaceTextCursor(row, int16_t(col + p));
    std::string key = WaitForKey();
    if (key == kKeyHome) {
      p = 0;
    } else if (key == kKeyEnd) {
      p = text.size();
    } else if (key == kKeyLeft) {
      if (p > 0) --p;
    } else if (key == kKeyRight) {
      if (p < text.size()) ++p;
    } else if (key == kKeyIns) {
      insert = !insert;
      ShowTextCursor(insert ? kInsertStart : kOverwriteStart, kCursorEnd);
    } else if (key == kKeyDel) {
      if (p < text.size()) text.erase(p, 1);
    } else if (key == "\x1B") {
      VidPrintAt(std::string(m, ' '), row, col, 3, 0, 1);
      // Enter on an empty field returns the same, so a caller cannot tell the two apart.
      return "";
    } else if (key == "\b") {
      if (p == text.size()) {
        if (!text.empty()) text.pop_back();
        p = text.size();
      } else if (p >= 1) {
        text.erase(p - 1, 1);
        --p;
      }
    } else if (key == "\r") {
      break;
    } else if (key.size() == 1 && uint8_t(key[0]) > 31) {
      // At the end of a full field the key is ignored.
      if (p == text.size() && text.size() < m) {
        text += key;
        ++p;
      } else if (p < text.size()) {
        if (insert) {
          text.insert(text.begin() + p, key[0]);
          ++p;
          // The last character gives way: with m = 3, an x typed at p = 1 of "ans" leaves "axn".
          if (text.size() > m) text.resize(m);
          if (p > m) p = m;
        } else {
          text[p] = key[0];
          ++p;
        }
      }
    }
  }
  // Blanks take the place of the fill pattern.
  ShowField(text, row, col, maxLength, ' ');
  PlaceTextCursor(row, int16_t(col + text.size()));
  return text;
}
