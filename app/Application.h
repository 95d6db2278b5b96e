#pragma once
// One run of the game from the command line: sets the services up, loads the first scene,
// runs frames until told to stop and writes the run report.
#include "app/CommandLine.h"

namespace gyre {

// The process exit status: 0 on a clean run, 1 when the run failed, 2 for a flag not available.
int RunGame(const Options& options);

}  // namespace gyre
