#pragma once
// What a worker tells of a job beyond its outcome, for the manifest. It lies in memory that the
// worker processes share with the main one: plain data of a fixed size.
#include <cstdint>

namespace render {

// A SAUCE record's text fields as stored (code page 437), trailing blanks cut.
struct SauceFields {
  bool present = false;  // the file has a record
  char title[36] = {}, author[21] = {}, group[21] = {}, date[9] = {};
};

struct JobFacts {
  int32_t width = 0, height = 0;  // of the picture written: pixels, or characters for --text; 0: none written
  SauceFields sauce;
};

}  // namespace render
