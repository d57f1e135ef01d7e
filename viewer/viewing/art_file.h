#pragma once
// An art file as the views read it: sequential text input (the byte 1Ah ends it) in blocks, so a
// file of any size costs bounded memory; the line ends of the text views; and the line feeds of a
// file whose CR LF line ends lost their CRs on the way to us.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/text_file.h"

struct ArtFile {
  runtime::InputFile file;
  // An LF, and no CR in the first MiB but for a CR LF that ends the file: every LF outside an
  // Avatar code reads as CR LF (a DOS art file always has CR LF; the conversion that
  // dropped the CRs left operands alone).
  bool lfEndsLine = false;
  bool afterBareLf = false;  // the byte last handed over was an LF that ended no line
  char block[16384];
  size_t pos = 0, len = 0;
};

// Opens the file and decides lfEndsLine from its content; false when it cannot be opened.
bool OpenArtFile(ArtFile& art, const std::string& name);
void CloseArtFile(ArtFile& art);
bool ArtFileAtEnd(ArtFile& art);
int ReadArtByte(ArtFile& art);  // the next byte, or -1 at the end

// The most of one line that the text views read at a time (NULs and the line end count): more
// than a screen of 80x50 cells takes with a colour sequence before each cell, so a longer line
// holds nothing up (the keys are read again within it).
constexpr size_t kLinePartBytes = 64 * 1024;

struct ArtLine {
  size_t handed;  // bytes handed over, the line end not counted
  bool ended;     // false: the line goes on past kLinePartBytes, in the next call
};

// The text views: hands the next line (or its next kLinePartBytes) to RenderString as it is read.
// Outside an Avatar code a line ends at CR, whose LF (NULs before it dropped) belongs to it, and
// NULs are dropped; an LF that ends no line stays, and so does a CR right after it. Inside an
// Avatar code every byte is handed over as it is.
ArtLine RenderArtLine(ArtFile& art);
