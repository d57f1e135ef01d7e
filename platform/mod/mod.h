#pragma once
// The MOD player kit: a ProTracker module played in the background, pulled by the PC's mixer,
// through one of the sound outputs the PC offers. Call ModInit once, ModChooseDevice,
// ModSetVolumes, ModPlay, and ModStop at the end (it also runs when the program ends).
#include <cstdint>
#include <string>

// Device numbers ModChooseDevice gives and ModPlay takes.
constexpr uint8_t kModSpeaker = 0;
constexpr uint8_t kModDacLpt1 = 1;       // LPT2, LPT3: 2, 3
constexpr uint8_t kModStereoDac = 4;     // D/A converters on LPT1 (left) and LPT2 (right)
constexpr uint8_t kModSoundBlaster = 5;
constexpr uint8_t kModNoSound = 255;

// ModPlay's results.
constexpr int16_t kModPlaying = 0;
constexpr int16_t kModNotLoaded = 1;     // no such file, unreadable, or not a ProTracker or Soundtracker
                                         // module
constexpr int16_t kModAlreadyPlaying = 2;
constexpr int16_t kModNoDevice = 3;      // the device is not there or cannot play at that rate, or the
                                         // module has more channels than the kit may mix
constexpr int16_t kModNoMemory = 4;      // the module is larger than kModMaxBytes or than the free far heap

// The largest module file the kit loads; more than a real-mode PC could hold beside the program.
constexpr uint32_t kModMaxBytes = 1u << 20;

// Reads the parallel ports from the BIOS data area and probes the Sound Blaster.
void ModInit();
// The kit's menu on the text screen, one letter a device; waits for a valid letter.
uint8_t ModChooseDevice();
// Channels 1..4, 0 silent .. 255 full; taken by the next ModPlay.
void ModSetVolumes(uint8_t v1, uint8_t v2, uint8_t v3, uint8_t v4);
// Loads the module (a DOS path) and starts it, returning at once. Settings: how often the song
// plays (0: for ever), and the most channels a module may have (0: any).
int16_t ModPlay(uint8_t device, uint16_t rate, int16_t plays, int16_t channels, const std::string& fileName);
// When playing: the music leaves the mix, the speaker is silent, the time of day is set again
// from the real-time clock and the module's memory goes back to the far heap. Else nothing.
void ModStop();
