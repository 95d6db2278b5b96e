/*
 * Parses the command line and runs the game, returning 2 for a bad line, 0 after help and
 * otherwise RunGame's result.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const gyre::ParseResult parsed = gyre::ParseCommandLine(args);
    // Checked before help, so a line with both prints the error.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "gyre: %s\n%s", parsed.error.c_str(), gyre::Usage());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(gyre::Usage(), stdout);
        return 0;
    }
    return gyre::RunGame(parsed.options);
}
