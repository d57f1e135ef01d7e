#pragma once
// A whole run of brisen-render: the files planned, drawn by the workers, put into the output
// folder, then one line for each failure and the summary.
#include "render/options.h"

namespace render {

// The exit status: 0 when every file was written or skipped, 1 when any failed, 2 when the
// output folder cannot be made.
int RunBatch(const Options& options);

}  // namespace render
