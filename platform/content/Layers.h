#pragma once
// The named physics layers of the project and which pairs of them collide
// (content/settings/layers.json: "layers" by number, "ignoreCollisions" as pairs of names).
#include <initializer_list>
#include <span>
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
    static unsigned Mask(std::span<const std::string> names);
    static constexpr unsigned kAllLayers = ~0u;
    // Every layer but "Ignore Raycast".
    static constexpr unsigned kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);

    // The collision matrix: every pair collides unless the settings say otherwise.
    static bool Collide(int a, int b);
    // Layers that collide with `layer`, as a mask.
    static unsigned CollisionMask(int layer);
    static void IgnoreCollision(int a, int b, bool ignore = true);
};

}  // namespace platform
