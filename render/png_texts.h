#pragma once
// The text a picture carries in its PNG: where it was drawn from, and who made it by its SAUCE
// record, for the archives and the picture viewers that index and show them.
#include <string>
#include <vector>

#include "platform/display/common/png_encoder.h"
#include "render/job_facts.h"

namespace render {

struct PictureText {
  std::string keyword;  // Latin-1 letters, as PNG keywords are
  std::string text;     // UTF-8, without control characters
};

// "Source file" (the name the picture is named by: "A.ANS", "PACK.ZIP/DIR/A.ANS"), then the
// record's "Title", "Author", "Group" and "Creation Time" (YYYY-MM-DD), those it fills.
std::vector<PictureText> PictureTexts(const std::string& source, const SauceFields& sauce);

// The chunk a text is written as: as Latin-1 in tEXt, which every reader takes, when it has no
// other characters, else as UTF-8 in iTXt.
display::PngChunk ChunkOf(const PictureText& text);

}  // namespace render
