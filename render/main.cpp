/*
 * Reads the arguments, then either prints the message they call for and ends, or runs the batch
 * and returns its status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "render/batch.h"
#include "render/options.h"

int main(int argc, char** argv) {
  render::Request request = render::ReadArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (request.exitStatus >= 0) {
    std::fputs(request.message.c_str(), request.exitStatus == 0 ? stdout : stderr);
    return request.exitStatus;
  }
  return render::RunBatch(request.options);
}
