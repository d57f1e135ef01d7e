#pragma once
// Direct writes into text video memory. Rows and columns 1-based; "page" a text page number;
// fast non-zero writes at once, zero waits for a horizontal retrace before each cell.
#include <cstdint>
#include <string_view>

void VidPrintAt(std::string_view text, int16_t row, int16_t col, int16_t attr, int16_t page, int16_t fast);
void VidPrintTransparent(std::string_view text, int16_t row, int16_t col, int16_t attr, int16_t page,
                         int16_t fast);
void VidSavePage(int16_t* cells, int16_t page, int16_t fast);
// Rectangles are stored as consecutive cells (2 bytes each), row after row.
void VidSaveRect(void* dest, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t page,
                 int16_t fast);
void VidRestoreRect(const void* source, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t page,
                    int16_t fast);
void VidScrollUp(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t n);
void VidScrollDown(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t n);
void VidShiftLeft(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t n);
void VidShiftRight(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t n);
int16_t VidIsVga();
void WaitRetraces(int16_t n);
int16_t DetectCpu();
