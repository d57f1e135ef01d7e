#pragma once
// The files of a run: the FILE operands, and the art files of the folders given instead, each
// with the name of its picture in the output folder.
#include <string>
#include <vector>

#include "render/options.h"

namespace render {

struct Job {
  std::string input;        // a host path
  std::string pictureName;  // NAME.png (or NAME.txt) in the output folder
  std::string failure;      // why it fails before it is drawn; "" when it is to be drawn
};

struct Plan {
  std::vector<Job> jobs;
  std::vector<std::string> problems;  // operands that give no file: "art: no art files in it"
};

Plan PlanJobs(const Options& options);

// A folder's art file by the viewer's extensions, the GIF pictures left out.
bool IsArtTextName(const std::string& name);

}  // namespace render
