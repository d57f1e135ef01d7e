#pragma once
// The Sound Blaster's DSP as a driver finds it: reset through port 226h, then the ready byte AAh
// at 22Ah once bit 7 of 22Eh says data waits. Its sound reaches the mix as a PCM source.
namespace sound {

constexpr unsigned kSoundBlasterBase = 0x220;

void ResetSoundBlaster(bool present);  // claims the DSP's ports when the card is present

}  // namespace sound
