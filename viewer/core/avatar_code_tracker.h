#pragma once
// Where the Avatar codes of a file lie, for the 640x480 overview: it reads no Avatar, yet the
// line feeds of a file whose CRs were lost must be told from operands there too. The bytes are
// read as the Avatar interpreter reads them (its escape sequences and ANSI music hold no codes),
// in a state of their own, and nothing is drawn.
#include <cstdint>

// Every file starts at rest: no sequence, code or music pending.
void StartAvatarCodeTracking();
void TrackAvatarCodes(uint8_t b);
// Whether the next byte belongs to an Avatar code: a ^V command byte, an operand, a pattern's
// length, bytes or count.
bool InsideTrackedAvatarCode();
