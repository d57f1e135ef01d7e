#pragma once
// Scroll-back: the store of rendered screen rows, and the renderer variant that fills the
// 80x24 area at the top of page 0 a screen at a time for the scroll-back viewing.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Rows 1..storeCapacity of 256 bytes: cells of one screen row in bytes 0..159 (character, then
// attribute), the rest unused. Row 0 exists and is never shown.
struct ScrollBackStore {
  int16_t storeCapacity = 0;
  std::vector<uint8_t> rows;  // rows 0..storeCapacity, 256 bytes each; reached through StoreRow
};
extern ScrollBackStore scrollBackStore;

// Creates the store with rows 0..capacity (a capacity below 1 counts as 1), every row blank.
// The rows are taken from the far heap (start-up creates the store once; a fresh machine has a
// fresh heap).
void CreateScrollBackStore(int16_t capacity);
// Row r of the store, for VidSaveRect and VidRestoreRect. An index outside 1..storeCapacity
// gives row 0, so a stray index never reaches past the store.
uint8_t* StoreRow(int16_t r);
// Resets row r to the blank row: 80 blanks in attribute 3, bytes 160..255 blanks.
void BlankStoreRow(int16_t r);

// The renderer's own cursor: columns 1..80, rows 1..24 of page 0.
extern int16_t sbCol, sbRow;

// Feeds one byte; true (screenFull) when the byte took the output below row 24. The cursor
// then stands on row 24 and the caller stores the screen before feeding more.
bool RenderByteScrollBack(uint8_t b);
// Feeds the bytes of text as RenderByteScrollBack would, one after another, up to the one that
// fills the screen: how many were taken. Whether that last one filled it: ScrollBackScreenFull.
size_t RenderStringScrollBack(std::string_view text);
bool ScrollBackScreenFull();
