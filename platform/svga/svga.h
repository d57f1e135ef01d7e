#pragma once
// The SuperVGA graphics kit: chipset and memory probes, the 256-colour modes, palette, viewport,
// lines and GIF87a pictures, as the viewer and gifloader call them. Integers are 16-bit as the
// callers keep them; coordinates are pixels from (0, 0) at the top left.
#include <array>
#include <cstdint>
#include <string>

// Three 6-bit DAC values (red, green, blue) per entry, entry n at offset 3n.
using PaletteBuffer = std::array<uint8_t, 768>;

// The largest x and y of the mode set last (width - 1, height - 1); 0 in text mode.
extern int16_t svgaMaxX;
extern int16_t svgaMaxY;

// 0: no SuperVGA recognised; 1..20: the chipset family. Records chipset and memory for the others.
int16_t SvgaChipset();
// The video memory in KB found by the last SvgaChipset; 0 when none was found.
int16_t SvgaVideoMemoryKb();
// 286, 386 or 486; less than 286 (86) for older processors.
int16_t SvgaCpuClass();

int16_t SvgaGetBiosMode();  // INT 10h function 0Fh
void SvgaSetBiosMode(int16_t mode);  // INT 10h function 00h

// 256 colours at that resolution: 1, or 0 when the card cannot. The viewport becomes the whole
// screen and svgaMaxX, svgaMaxY its limits.
int16_t SvgaMode320x200();
int16_t SvgaMode640x400();
int16_t SvgaMode640x480();
int16_t SvgaMode800x600();
int16_t SvgaMode1024x768();
// BIOS mode 3; the limits back to 0. Always 1.
int16_t SvgaTextMode();

// DAC entries first..last from or into the buffer: 1, or 0 (nothing done) unless
// 0 <= first <= last <= 255. Values written keep their low 6 bits.
int16_t SvgaGetPalette(PaletteBuffer& buffer, int16_t first, int16_t last);
int16_t SvgaSetPalette(const PaletteBuffer& buffer, int16_t first, int16_t last);
// Fades entries first..last from one palette to the other, one step at each vertical retrace:
// for m = 256 - speed, 256 - 2 speed, ... and finally 0, each value is to + (((from - to) * m) >> 8).
// 1, or 0 (nothing done) for a speed outside 1..128 or a bad range.
int16_t SvgaCrossfade(const PaletteBuffer& from, const PaletteBuffer& to, int16_t first, int16_t last, int16_t speed);

// The clipping rectangle of lines and pictures, corners included.
void SvgaSetViewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Every pixel of the screen (not only the viewport) in that colour.
void SvgaFillScreen(int16_t colour);
// The overscan colour around the picture.
void SvgaSetBorder(int16_t colour);
// Mode 0 draws nothing, mode 1 stores the colour; the line is clipped to the viewport.
void SvgaDrawLine(int16_t mode, int16_t colour, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// GIF result codes.
constexpr int16_t kGifOk = 1;
constexpr int16_t kGifNotOpened = 0;
constexpr int16_t kGifNotGif87a = -1;
constexpr int16_t kGifInterlaced = -2;
constexpr int16_t kGifNoGlobalColourTable = -3;  // or a local colour table
constexpr int16_t kGifFault = -4;  // read error, non-zero aspect byte, no image right after the table, bad data

// The first image's size, the global colour table's size (2, 4, ... 256) and, in the buffer, the
// table as stored (8-bit values; entries past it zero). The file is a DOS path, opened read-only.
int16_t SvgaGifInfo(const std::string& fileName, int16_t& width, int16_t& height, int16_t& colours,
                    PaletteBuffer& buffer);
// That table made fit for the DAC, as both programs load it: when any value of its first
// `colours` entries is above 63 it holds 8-bit values, and each value of those entries is
// divided by 4; otherwise it holds 6-bit values already and is kept. Later entries stay.
void SvgaGifPaletteToDac(PaletteBuffer& buffer, int16_t colours);
// Decodes the first image with its top-left corner at (x, y), clipped to the viewport, row by row
// as the machine's time passes; rows drawn before a fault stay. Mode 0 returns 1 at once. The
// palette is left alone.
int16_t SvgaGifDraw(int16_t mode, int16_t x, int16_t y, const std::string& fileName);
