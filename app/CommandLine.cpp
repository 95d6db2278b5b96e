/*
 * Reads the arguments from left to right into Options and stops at the first one that makes no
 * sense. Options that take a value consume the following argument, and numbers must fill their
 * whole text. Conflicts between options are checked after the loop, so their order does not
 * matter. A repeated option replaces the earlier value, except --set, whose pairs pile up in
 * order.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace gyre {
namespace {

// The --fixed-dt error text names this limit too, so change both together.
constexpr float kMinFixedDt = 0.0001f;

// Succeeds only if the number uses up the whole text: "12px" fails because the parse stops before
// the end. from_chars also refuses leading spaces, a plus sign, values too large for T, and a
// minus sign for unsigned types, which is how --seed rejects "-1".
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* Usage() {
    return "usage: gyre [--headless] [--offscreen] [--size WxH] [--data-dir DIR] [--content DIR] [--scene NAME]\n"
           "            [--seed N] [--fixed-dt S] [--frames N | --seconds S] [--autoplay] [--screenshot FILE.png]\n"
           "            [--report FILE.json] [--lang CODE] [--dev] [--set KEY=VALUE]...\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // Returns a copy with the options read so far, so a caller must look at `error` before it uses
    // them.
    auto fail = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as it stands, even one that begins with dashes, and moves `i` on
        // so the loop does not read it again as an option. At the end of the list it returns false
        // and changes nothing.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--offscreen") {
            o.offscreen = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--dev") {
            o.dev = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--size") {
            if (!value(v)) return fail("--size needs WxH");
            const auto x = v.find('x');
            // "1280x720" splits at the first x into 1280 and 720. "1280x720x2" fails, since
            // "720x2" is not wholly a number.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) || !ParseNumber(v.substr(x + 1), o.height) ||
                o.width <= 0 || o.height <= 0 || o.width > 16384 || o.height > 16384) {
                return fail("--size expects WxH with positive numbers, got \"" + v + "\"");
            }
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (arg == "--content") {
            if (!value(o.contentDir) || o.contentDir.empty()) return fail("--content needs a folder");
        } else if (arg == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (arg == "--seed") {
            unsigned long long seed = 0;
            if (!value(v) || !ParseNumber(v, seed)) return fail("--seed expects a non-negative integer, got \"" + v + "\"");
            o.seed = seed;
        } else if (arg == "--fixed-dt") {
            // Below a tenth of a millisecond a run would never reach its --seconds.
            if (!value(v) || !ParseNumber(v, o.fixedDt) || !std::isfinite(o.fixedDt) || o.fixedDt < kMinFixedDt ||
                o.fixedDt > 1) {
                return fail("--fixed-dt expects seconds from 0.0001 to 1, got \"" + v + "\"");
            }
        } else if (arg == "--frames") {
            long long frames = 0;
            if (!value(v) || !ParseNumber(v, frames) || frames < 0) return fail("--frames expects a count, got \"" + v + "\"");
            o.frames = frames;
        } else if (arg == "--seconds") {
            double seconds = 0;
            if (!value(v) || !ParseNumber(v, seconds) || !std::isfinite(seconds) || seconds < 0) {
                return fail("--seconds expects a number of seconds, got \"" + v + "\"");
            }
            o.seconds = seconds;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (arg == "--report") {
            if (!value(o.report) || o.report.empty()) return fail("--report needs a file name");
        } else if (arg == "--lang") {
            if (!value(o.lang) || o.lang.empty()) return fail("--lang needs a language code");
        } else if (arg == "--set") {
            if (!value(v)) return fail("--set needs KEY=VALUE");
            // Splits at the first equals sign: "a=b=c" gives key "a" and value "b=c". An empty
            // value is allowed, an empty key is not.
            const auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) return fail("--set expects KEY=VALUE, got \"" + v + "\"");
            o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            return fail("unknown argument \"" + arg + "\"");
        }
    }
    // Tests whether each was given, not its value, so --frames 0 together with --seconds is
    // refused as well.
    if (o.frames && o.seconds) return fail("--frames and --seconds cannot be used together");
    if (o.headless && o.offscreen) return fail("--headless and --offscreen cannot be used together");
    return result;
}

}  // namespace gyre
