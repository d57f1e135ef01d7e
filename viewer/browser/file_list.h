#pragma once
// The browser's listing: parallel arrays from index 1; index 0 is never used.
#include <cstdint>
#include <string>
#include <vector>

extern std::vector<std::string> fileListArray;     // 0..1024: names, a directory with a trailing backslash
extern int16_t fileCount;
extern std::vector<std::string> fileDescriptions;  // colour code character, then the text
extern std::vector<std::string> fileTags;          // "1" tagged
extern std::vector<std::string> descriptionLines;  // 0..100

void ReadDirectory();
void ScanDirectory(int16_t& count, const std::string& mask);
bool IsArtExtension(const std::string& ext);
int16_t DescriptionColour(const std::string& code);
