#pragma once
// Video calls that only tests make: a page shown, DAC blocks written and read through the ports,
// and pixels of the graphics frame read back. The programs never do these; the tests set up and
// check the screen with them.
#include <cstdint>

namespace testing_support {

// As INT 10h function 05h: the page shown from now on, its cursor the hardware cursor. Nothing
// in graphics modes or for a page beyond text memory.
void SetActivePage(uint8_t page);
// DAC entries from `first` on, three 6-bit values each, through 3C8h/3C9h and 3C7h/3C9h.
void SetDacBlock(uint8_t first, uint16_t count, const uint8_t* rgb);
void GetDacBlock(uint8_t first, uint16_t count, uint8_t* rgb);
// The palette index of a pixel in the current graphics mode; 0 off the screen or in text modes.
uint8_t GetPixel(int x, int y);

}  // namespace testing_support
