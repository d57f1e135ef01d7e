#pragma once
// The pieces of the demo gallery, each the bytes of its file.
#include <string>

namespace artwork {

std::string LogoPiece();      // BRISEN.ANS: the group's logo in shaded blocks
std::string GroupPiece();     // GROUP.BRV: who we are
std::string SunsetPiece();    // SUNSET.ANS: sky and sea, stars set with cursor moves
std::string CityPiece();      // CITY.AVT: a skyline in Avatar repeats and patterns
std::string ScrollerPiece();  // SCROLLER.ANS: a helix three hundred lines tall
std::string HeartPiece();     // MINIS/HEART.ANS
std::string StarsPiece();     // MINIS/STARS.AVT: nested Avatar pattern repeats
std::string ReadmeText();     // README.TXT
std::string PoemText();       // POEM.LIT
std::string WavesText();      // WAVES.ASC: plain ASCII art

}  // namespace artwork
