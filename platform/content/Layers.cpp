#include "platform/content/Layers.h"

#include <array>
#include <fstream>

#include "platform/content/detail/Document.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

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

}  // namespace

void Layers::Load(const std::string& contentDir) {
    const std::string file = contentDir + "/settings/layers.json";
    std::ifstream in(file);
    if (!in) {
        Log::Warning("settings/layers.json: not found; only the built-in layers are named");
        return;
    }
    const detail::Json json = detail::Json::parse(in, nullptr, false);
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
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (!name.empty() && names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

unsigned Layers::Mask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace platform
