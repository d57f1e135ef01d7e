#pragma once
// The machine's one clock, real or virtual. Real: sleeps are real and accurate to well under a
// millisecond. Virtual: every sleep and every idle poll advances the clock at once.
// Waits and polls keep the display served (frames and input) through machine/upcalls.h.
#include <cstdint>

namespace timing {

using Micros = int64_t;

constexpr double kLineRate = 31468.75;  // VGA scan lines a second in the 400- and 480-line modes
constexpr int kLinesPerFrame = 449;      // 70.09 frames a second
constexpr Micros LinesToMicros(int64_t lines) { return Micros(lines * 1'000'000.0 / kLineRate + 0.5); }

Micros Now();              // machine time since reset
bool IsVirtual();
void Sleep(Micros duration);
void SleepMs(int64_t ms);
// Sleeps until the machine time `when` (no-op when it has passed).
void SleepUntil(Micros when);

// TIMER: seconds since midnight, advancing in 18.2 Hz ticks, back to 0 at midnight. It stands
// while interrupts are off; the one tick kept meanwhile is counted when they are on again, the
// others are lost (set again from the real-time clock, the time of day is right again).
double SecondsSinceMidnight();
// The first machine time after `when` at which SecondsSinceMidnight moves on by a tick (never,
// while the ticks stand still or wait for interrupts).
Micros NextTick(Micros when);

// A program that takes over the timer interrupt without passing ticks on (the MOD kit) stops the
// BIOS's count: the time of day stands still until it is set again from the real-time clock.
void StopTimeOfDayTicks();
void SetTimeOfDayFromRtc();

// Input polls that found nothing call this: an idle loop then rests (virtual: the clock advances
// 1 ms; real: until anything it could see changes) unless the program did work since its last
// poll (see MarkBusy) or, in real time, waited since.
void IdlePoll();
// File reads and other real work mark the program busy, so that a drawing loop that polls the
// keyboard after every line does not rest.
void MarkBusy();
// Work that a real PC takes time for but the host does at once (reading a file): marks the
// program busy and, in virtual time, moves the clock on by cost, so that scripted input meets
// the work where a user's would.
void Spend(Micros cost);
// Long work that neither waits nor polls (a drawing that runs for a while) calls this now and
// then: as a wait does, it keeps the display served and acts on a request to end the program.
void KeepServed();

void Reset(bool virtualTime, double timeOfDayStart);

}  // namespace timing
