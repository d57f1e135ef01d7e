#pragma once
// Whether music plays, as a listener would tell: the mixer has a source. The MOD kit's playback
// is the only source the programs add, and the speaker sounds only inside a tone, which has ended
// by the time a test looks.
namespace testing_support {

bool MusicPlaying();

}  // namespace testing_support
