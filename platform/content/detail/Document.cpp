/*
 * Turns single JSON values into the engine's value types, or words the reason why one does not
 * fit. Each Read gathers into locals and writes its output only once the whole value has passed,
 * so a refused value leaves the caller's default in place. Float components go through ToFloat,
 * most of them by way of ReadNumbers, and the reasons are put together by Expected from what was
 * wanted and what Describe makes of the value.
 */
#include "platform/content/detail/Document.h"

#include <cmath>
#include <limits>

#include "platform/math/Rotation.h"

namespace platform::detail {
namespace {

std::string Expected(std::string_view what, const Json& value) {
    return "expected " + std::string(what) + ", got " + Describe(value);
}

// A JSON number that fits a float: 1e39 would read as infinity.
bool ToFloat(const Json& value, float& out) {
    if (!value.is_number()) return false;
    // Tested as a double before narrowing: casting a double beyond float range is undefined
    // behaviour.
    const double wide = value.get<double>();
    if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(wide);
    return true;
}

// N is taken from the caller's array, and the list must have exactly that many numbers. A failure
// halfway leaves the earlier elements written, so callers pass a local array and copy it out only
// on success.
template <std::size_t N>
std::optional<std::string> ReadNumbers(const Json& value, float (&out)[N], std::string_view what) {
    if (!value.is_array() || value.size() != N) return Expected(what, value);
    for (std::size_t i = 0; i < N; ++i) {
        if (!ToFloat(value[i], out[i])) return Expected(what, value);
    }
    return std::nullopt;
}

}  // namespace

std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "a list";
        case Json::value_t::null: return "null";
        default: return value.dump();
    }
}

std::string PointerStep(std::string_view key) {
    std::string step;
    AppendPointerStep(step, key);
    return step;
}

// Appends in place, so a caller can cut the step off again by resizing to the old length. Each
// character is looked at once, so the tilde written for a slash is not escaped again: "a~/b" gives
// "/a~0~1b".
void AppendPointerStep(std::string& path, std::string_view key) {
    path += '/';
    for (char c : key) {
        if (c == '~') path += "~0";
        else if (c == '/') path += "~1";
        else path += c;
    }
}

std::optional<std::string> Read(const Json& value, bool& out) {
    if (!value.is_boolean()) return Expected("true or false", value);
    out = value.get<bool>();
    return std::nullopt;
}

std::optional<std::string> Read(const Json& value, int& out) {
    if (value.is_number_integer()) {
        const auto wide = value.get<long long>();
        if (wide < INT32_MIN || wide > INT32_MAX) return Expected("an integer", value);
        out = static_cast<int>(wide);
        return std::nullopt;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Whole numbers written as floats are taken: 1e3 gives 1000, while 2.5 is refused. The
        // range test has to come before the cast, which is undefined for a double outside int.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= INT32_MAX) {
            out = static_cast<int>(d);
            return std::nullopt;
        }
    }
    return Expected("an integer", value);
}

std::optional<std::string> Read(const Json& value, float& out) {
    // Tested apart from ToFloat so that 1e39 is reported as out of range and not as something
    // other than a number.
    if (!value.is_number()) return Expected("a number", value);
    if (!ToFloat(value, out)) return Expected("a number within float range (±3.4e38)", value);
    return std::nullopt;
}

std::optional<std::string> Read(const Json& value, std::string& out) {
    if (!value.is_string()) return Expected("a string", value);
    out = value.get<std::string>();
    return std::nullopt;
}

std::optional<std::string> Read(const Json& value, Vec2& out) {
    float n[2];
    if (auto e = ReadNumbers(value, n, "a list of 2 numbers")) return e;
    out = Vec2{n[0], n[1]};
    return std::nullopt;
}

std::optional<std::string> Read(const Json& value, Vec3& out) {
    float n[3];
    if (auto e = ReadNumbers(value, n, "a list of 3 numbers")) return e;
    out = Vec3{n[0], n[1], n[2]};
    return std::nullopt;
}

std::optional<std::string> Read(const Json& value, Vec4& out) {
    float n[4];
    if (auto e = ReadNumbers(value, n, "a list of 4 numbers")) return e;
    out = Vec4{n[0], n[1], n[2], n[3]};
    return std::nullopt;
}

std::optional<std::string> Read(const Json& value, Quat& out) {
    constexpr std::string_view what = "Euler degrees [x, y, z] or a quaternion [x, y, z, w]";
    // The length decides the meaning: three numbers are angles, and whatever is left must be four
    // numbers or it is refused.
    if (value.is_array() && value.size() == 3) {
        float n[3];
        if (ReadNumbers(value, n, what)) return Expected(what, value);
        out = Euler(Vec3{n[0], n[1], n[2]});
        return std::nullopt;
    }
    float n[4];
    if (ReadNumbers(value, n, what)) return Expected(what, value);
    const Quat q = QuatFromXYZW(n[0], n[1], n[2], n[3]);
    // A quaternion of almost no length has no direction to normalize. Others need not be unit
    // length: [0, 0, 0, 2] becomes [0, 0, 0, 1].
    if (glm::length(q) < 1e-6f) return Expected(what, value);
    out = glm::normalize(q);
    return std::nullopt;
}

std::optional<std::string> Read(const Json& value, Color& out) {
    constexpr std::string_view what = "a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"";
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return Expected(what, value);
        float channels[4] = {1, 1, 1, 1};
        // i walks the pairs after '#', c the channels: "#ff8000" has pairs at 1, 3 and 5, giving
        // 1, 128/255 and 0, and alpha keeps its starting 1.
        for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
            const std::string pair = text.substr(i, 2);
            // stoi alone would accept a sign or a space, stop quietly at a bad second character,
            // and throw when there is no digit.
            if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return Expected(what, value);
            channels[c] = static_cast<float>(std::stoi(pair, nullptr, 16)) / 255.0f;
        }
        out = Color{channels[0], channels[1], channels[2], channels[3]};
        return std::nullopt;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // List channels are taken as written, neither divided by 255 nor clamped to 0..1.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!ToFloat(value[i], channels[i])) return Expected(what, value);
        }
        out = Color{channels[0], channels[1], channels[2], channels[3]};
        return std::nullopt;
    }
    return Expected(what, value);
}

std::optional<std::string> Read(const Json& value, Range& out) {
    float n[2];
    if (ReadNumbers(value, n, "")) return Expected("a range [min, max]", value);
    out = Range{n[0], n[1]};
    return std::nullopt;
}

std::optional<std::string> Read(const Json& value, Curve& out) {
    constexpr std::string_view what = "a curve: a list of keys [time, value] or [time, value, in, out]";
    if (!value.is_array()) return Expected(what, value);
    std::vector<Keyframe> keys;
    keys.reserve(value.size());
    for (const Json& key : value) {
        if (!key.is_array() || (key.size() != 2 && key.size() != 4)) return Expected(what, value);
        // A key of two numbers keeps both tangents at 0. One bad key refuses the whole curve, and
        // an empty list gives a curve without keys.
        float n[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < key.size(); ++i) {
            if (!ToFloat(key[i], n[i])) return Expected(what, value);
        }
        keys.push_back(Keyframe{n[0], n[1], n[2], n[3]});
    }
    out = Curve(std::move(keys));
    return std::nullopt;
}

}  // namespace platform::detail
