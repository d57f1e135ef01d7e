#pragma once
// The Avatar codes: the two bytes that open them in text, the ^V command bytes, and the steps of
// a command's operand collection (avtCommand).
#include <cstdint>

namespace avatar {

constexpr uint8_t kCommandIntroducer = 22;  // ^V
constexpr uint8_t kRepeatIntroducer = 25;   // ^Y: a character and a count

// ^V commands.
constexpr uint8_t kSetAttribute = 1;
constexpr uint8_t kBlinkOn = 2;
constexpr uint8_t kCursorUp = 3;
constexpr uint8_t kCursorDown = 4;
constexpr uint8_t kCursorLeft = 5;
constexpr uint8_t kCursorRight = 6;
constexpr uint8_t kClearToEndOfLine = 7;
constexpr uint8_t kMoveCursor = 8;
constexpr uint8_t kInsertModeOn = 9;
constexpr uint8_t kScrollAreaUp = 10;
constexpr uint8_t kScrollAreaDown = 11;
constexpr uint8_t kClearArea = 12;
constexpr uint8_t kInitialiseArea = 13;
constexpr uint8_t kDeleteCharacter = 14;
constexpr uint8_t kPatternRepeat = 25;  // its operand is the pattern's length

// Collection steps that are no ^V command byte.
constexpr int16_t kCharacterRepeat = 26;  // after ^Y
constexpr int16_t kPatternBody = 27;
constexpr int16_t kPatternCount = 28;

}  // namespace avatar
