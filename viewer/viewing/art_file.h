#pragma once
// An art file as the views read it: sequential text input (the byte 1Ah ends it), the line ends
// of the text views, and the line feeds of a file whose CR LF line ends lost their CRs on the way
// to us.
#include <cstddef>
#include <cstdint>

#include "platform/runtime/text_file.h"

// The most of one line that the text views read at a time (NULs and the line end count): more
// than a screen of 80x50 cells takes with a colour sequence before each cell, so a longer line
// holds nothing up (the keys are read again within it).
constexpr size_t kLinePartBytes = 64 * 1024;

struct ArtFile {
  runtime::InputFile file;
  // An LF, and no CR in the first MiB but for a CR LF that ends the file: every LF outside an
  // Avatar code reads as CR LF (a DOS art file always has CR LF; the conversion that
  // dropped the CRs left operands alone).
  bool lfEndsLine = false;
};

// Takes the opened file (from a DOS path or from memory, read or not) and decides lfEndsLine from
// its content, then reads it from its start; false when it is not open or cannot go back there.
bool OpenArtFile(ArtFile& art, runtime::InputFile file);
bool ArtFileAtEnd(ArtFile& art);
int ReadArtByte(ArtFile& art);  // the next byte, or -1 at the end

using ArtLine = runtime::LinePart;

// The text views: hands the next line (or its next kLinePartBytes) to RenderString
// as it is read, by the run time's line rules; inside an Avatar code every byte is handed over as
// it is.
ArtLine RenderArtLine(ArtFile& art);
