/*
 * Writes lines by switching console::textAttr between marker and text colours, then back to 7.
 * StartSupport must run first, or the marker is empty and both colours are 0.
 */
#include "modloader/marker_lines.h"

#include "modloader/console.h"

uint8_t markerColour = 0;
uint8_t textColour = 0;
std::string marker;

void StartSupport() {
  markerColour = 7;
  textColour = 9;
  marker = std::string(1, char(254));
}

void WriteMarker(std::string_view text) {
  console::textAttr = markerColour;
  console::Write(marker + " ");
  console::textAttr = textColour;
  console::Write(text);
  console::textAttr = 7;
}

void WriteMarkerLine(std::string_view text) {
  WriteMarker(text);
  // The text colour is set again because a line feed on the bottom row fills the new line with the
  // current attribute.
  console::textAttr = textColour;
  console::Write("\r\n");
  console::textAttr = 7;
}
