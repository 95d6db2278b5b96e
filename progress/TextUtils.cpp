#include "progress/TextUtils.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/loc/Localization.h"

namespace gyre {
namespace {

// The quotient in single precision, shown with one decimal rounded half away from zero.
std::string Shortened(std::int64_t num, float divisor, const char* suffix) {
    const float quotient = static_cast<float>(num) / divisor;
    const double tenths = std::round(static_cast<double>(quotient) * 10);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f%s", tenths / 10, suffix);
    return text;
}

}  // namespace

std::string TextUtils::Loc(std::string_view term) { return platform::Localization::Get(term); }

std::string TextUtils::LocUpper(std::string_view term) {
    std::string text = Loc(term);
    // Letters outside ASCII (Chinese texts) have no case and stay as they are.
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string TextUtils::Parse(std::int64_t num) {
    if (num <= 999) return std::to_string(num);
    if (num <= 999999) return Shortened(num, 1e3f, "K");
    if (num <= 999999999) return Shortened(num, 1e6f, "M");
    if (num <= 999999999999) return Shortened(num, 1e9f, "B");
    if (num == std::numeric_limits<std::int64_t>::max()) return std::to_string(num);
    return Shortened(num, 1e12f, "T");
}

}  // namespace gyre
