#pragma once
// The gyre command line: what a run should do, or why the arguments make no sense.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gyre {

struct Options {
    bool headless = false;
    bool offscreen = false;
    int width = 1280;
    int height = 720;
    std::string dataDir;
    std::string contentDir;
    std::string scene;
    std::optional<unsigned long long> seed;
    float fixedDt = 0;
    std::optional<long long> frames;
    std::optional<double> seconds;
    bool autoplay = false;
    std::string screenshot;
    std::string report;
    std::string lang;
    bool dev = false;
    bool help = false;
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE, in order
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the arguments are sound
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

}  // namespace gyre
