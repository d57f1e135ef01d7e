#pragma once
// The speaker's side of the mix (the mixer calls these with its lock held).
#include <cstdint>

namespace sound {

// Adds the square wave of the tone sounding now, if any, to `frames` stereo frames.
void AddSpeakerWave(int32_t* stereo, int frames);
bool SpeakerSounding();
void ResetSpeaker();

}  // namespace sound
