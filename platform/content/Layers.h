#pragma once
// The named physics layers of the project (content/settings/layers.json).
#include <string>
#include <string_view>

namespace platform {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;

    // Reads the names; a missing or bad file leaves the built-in ones and logs why.
    static void Load(const std::string& contentDir);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static unsigned Mask(std::initializer_list<std::string_view> names);
};

}  // namespace platform
