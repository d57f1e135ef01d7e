#pragma once
// Coloured marker lines: a square marker, then the text in its own colour.
#include <cstdint>
#include <string>
#include <string_view>

extern uint8_t markerColour;
extern uint8_t textColour;
extern std::string marker;

void StartSupport();  // the colours and the marker as the library sets them when it starts
void WriteMarker(std::string_view text);
void WriteMarkerLine(std::string_view text);
