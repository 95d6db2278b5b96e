#pragma once
// The checks of a command line that need the file system: made before the run starts, so a bad
// path or name stops it at once with its reason instead of after minutes of play.
#include <string>

#include "app/CommandLine.h"

namespace gyre {

// Why these options cannot run against this content folder, or empty when they can.
std::string CheckRunArguments(const Options& options, const std::string& contentDir);

}  // namespace gyre
