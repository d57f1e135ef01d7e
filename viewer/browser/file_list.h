#pragma once
// The browser's listing: the names, descriptions and tags of the entries, from index 1 (index 0
// is never used). The arrays differ in lifetime, so they stay side by side: the names keep
// their 1025 places for the run, while every scan makes the descriptions and tags afresh.
#include <cstdint>
#include <string>
#include <vector>

struct FileList {
  std::vector<std::string> fileListArray;     // 0..1024: names, a directory with a trailing backslash
  int16_t fileCount = 0;
  std::vector<std::string> fileDescriptions;  // 0..fileCount: colour code character, then the text
  std::vector<std::string> fileTags;          // 0..fileCount: "1" tagged
  std::vector<std::string> descriptionLines;  // 0..100: the description file's raw lines
};

extern FileList fileList;

void ReadDirectory();
void ScanDirectory(int16_t& count, const std::string& mask);
int16_t DescriptionColour(const std::string& code);
