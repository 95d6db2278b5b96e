// Splits the input at NUL bytes into arguments and parses them as gyre's command line: either
// options within their ranges or a reason, never both and never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    const gyre::ParseResult result = gyre::ParseCommandLine(args);
    if (result.error.empty()) {
        const gyre::Options& o = result.options;
        if (o.width <= 0 || o.height <= 0 || o.fixedDt < 0 || o.fixedDt > 1 || !std::isfinite(o.fixedDt)) std::abort();
        if (o.frames && o.seconds) std::abort();
        if (o.seconds && !(std::isfinite(*o.seconds) && *o.seconds >= 0)) std::abort();
    }
    return 0;
}
