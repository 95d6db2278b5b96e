/*
 * Keeps two process-wide tables, layer names and collision rows, and answers lookups from them.
 * Load fills the names first and then the ignored pairs, which are given by name and resolved
 * through NameToLayer. A layer number doubles as a bit position, so masks and rows are 32-bit sets
 * of layers.
 */
#include "platform/content/Layers.h"

#include <iterator>

#include "platform/content/detail/ContentLimits.h"

#include <array>
#include <fstream>

#include "platform/content/detail/Document.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Built on first call, so a lookup made before Load already sees the three built-in names; the
// other slots stay empty.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> built{};
        built[0] = "Default";
        built[1] = "TransparentFX";
        built[2] = "Ignore Raycast";
        return built;
    }();
    return names;
}

// Row i: the layers that collide with layer i.
std::array<unsigned, Layers::kCount>& Matrix() {
    static std::array<unsigned, Layers::kCount> rows = [] {
        std::array<unsigned, Layers::kCount> all{};
        all.fill(Layers::kAllLayers);
        return all;
    }();
    return rows;
}

// Starts again from "everything collides", so pairs ignored earlier, by a previous load or by
// code, do not linger. A bad entry is logged and skipped, and the rest still apply.
void ReadIgnoredPairs(const detail::Json& json) {
    Matrix().fill(Layers::kAllLayers);
    const auto it = json.find("ignoreCollisions");
    if (it == json.end()) return;
    if (!it->is_array()) {
        Log::Error("settings/layers.json: /ignoreCollisions: expected a list of layer name pairs");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const detail::Json& pair = (*it)[i];
        const std::string where = "settings/layers.json: /ignoreCollisions/" + std::to_string(i);
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            Log::Error(where + ": expected a pair of layer names");
            continue;
        }
        const int a = Layers::NameToLayer(pair[0].get<std::string>());
        const int b = Layers::NameToLayer(pair[1].get<std::string>());
        if (a < 0 || b < 0) {
            // Names the first of the two that is unknown; when both are, the second goes
            // unmentioned.
            Log::Error(where + ": no layer is named \"" + pair[a < 0 ? 0 : 1].get<std::string>() + "\"");
            continue;
        }
        Layers::IgnoreCollision(a, b);
    }
}

}  // namespace

void Layers::Load(const std::string& contentDir) {
    const std::string file = contentDir + "/settings/layers.json";
    std::ifstream in(file);
    if (!in) {
        Log::Warning("settings/layers.json: not found; only the built-in layers are named");
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Depth is checked on the raw text, before the parser gets to work through the nesting.
    if (detail::NestedTooDeep(text)) {
        Log::Error("settings/layers.json: /: " + detail::NestedTooDeepReason());
        return;
    }
    // With exceptions off, a syntax error gives a discarded value, which is not an object and so
    // ends in the error below.
    const detail::Json json = detail::Json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("layers") || !json["layers"].is_object()) {
        Log::Error("settings/layers.json: /layers: expected an object of layer numbers by name");
        return;
    }
    for (const auto& [name, index] : json["layers"].items()) {
        if (!index.is_number_integer() || index.get<int>() < 0 || index.get<int>() >= kCount) {
            Log::Error("settings/layers.json: /layers" + detail::PointerStep(name) + ": expected a layer number 0-31");
            continue;
        }
        Names()[static_cast<std::size_t>(index.get<int>())] = name;
    }
    // Must follow the loop above, since a pair may use names that were only just read.
    ReadIgnoredPairs(json);
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        // Unnamed layers hold an empty string, so without the empty check "" would match the first
        // of them. If two layers share a name, the lower number wins.
        if (!name.empty() && names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

unsigned Layers::Mask(std::initializer_list<std::string_view> names) {
    // Each known name sets the bit of its layer: "Default" (0) and "Ignore Raycast" (2) give 1 | 4
    // = 5.
    unsigned mask = 0;
    for (std::string_view name : names) {
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

unsigned Layers::Mask(std::span<const std::string> names) {
    unsigned mask = 0;
    for (const std::string& name : names) {
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

bool Layers::Collide(int a, int b) {
    // Out-of-range layers collide with nothing; the check also keeps the shift below 32.
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
    return (Matrix()[static_cast<std::size_t>(a)] >> b) & 1u;
}

unsigned Layers::CollisionMask(int layer) {
    if (layer < 0 || layer >= kCount) return 0;
    return Matrix()[static_cast<std::size_t>(layer)];
}

void Layers::IgnoreCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
    // Both rows change together, because Collide reads only the row of its first argument.
    // Ignoring 0 and 2 clears bit 2 in row 0 and bit 0 in row 2.
    auto& rows = Matrix();
    if (ignore) {
        rows[static_cast<std::size_t>(a)] &= ~(1u << b);
        rows[static_cast<std::size_t>(b)] &= ~(1u << a);
    } else {
        rows[static_cast<std::size_t>(a)] |= 1u << b;
        rows[static_cast<std::size_t>(b)] |= 1u << a;
    }
}

}  // namespace platform
