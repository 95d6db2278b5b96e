#pragma once
// The JSON summary a run leaves behind for tests and tools (--report).
#include <string>
#include <vector>

namespace gyre {

struct RunReport {
    long long frames = 0;
    double simSeconds = 0;
    double wallSeconds = 0;
    std::vector<std::string> scenes;
    std::vector<std::string> errors;
    int coins = 0;

    // False (with a line in the log) when the file cannot be written.
    bool Write(const std::string& path) const;
};

}  // namespace gyre
