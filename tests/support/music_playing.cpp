/*
 * Negates the mixer's silence, so whatever source is active counts as music.
 */
#include "tests/support/music_playing.h"

#include "platform/sound/sound.h"

namespace testing_support {

bool MusicPlaying() { return !sound::Silent(); }

}  // namespace testing_support
