/*
 * Holds the browser's settings and recognises art files by their exact upper-case extension.
 */
#include "viewer/state/settings.h"

BrowserSettings settings;

bool IsArtExtension(const std::string& ext) {
  static const char* const kArt[] = {"AVT", "ASC", "ANS", "LIT", "BRV", "TXT", "GIF"};
  for (const char* art : kArt)
    if (ext == art) return true;
  return false;
}
