/*
 * Sounds byte 7 as a 3140 Hz tone of 1.25 timer ticks, at about 18.2 a second roughly 69 ms.
 */
#include "viewer/core/byte_dispatcher.h"

#include "platform/sound/sound.h"

namespace byte_dispatcher {
namespace {

constexpr double kBellHz = 3140;
constexpr double kTimerTicksPerSecond = 1193180.0 / 65536.0;
constexpr double kBellTicks = 1.25;

}  // namespace

void SoundBell() { sound::Tone(kBellHz, timing::Micros(kBellTicks / kTimerTicksPerSecond * 1e6 + 0.5)); }

}  // namespace byte_dispatcher
