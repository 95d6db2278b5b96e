#pragma once
// Left and right gains of a source: its 2D pan, or its place against the listener (distance
// attenuation and pan), blended by its spatial blend.
#include <array>

#include "platform/content/FieldVisitor.h"
#include "platform/math/Math.h"

namespace platform {

enum class AudioRolloffMode { Logarithmic, Linear };

template <>
struct EnumNames<AudioRolloffMode> {
    static constexpr std::array<EnumEntry, 2> entries{{{"Logarithmic", 0}, {"Linear", 1}}};
};

// Where a sound is heard from, for the positional part.
struct SpatialPlacement {
    Vec3 source{0.0f};
    Vec3 listener{0.0f};
    Vec3 listenerRight{1, 0, 0};
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
};

struct StereoGains {
    float left = 1;
    float right = 1;

    // Balance: -1 only the left channel, 0 both at full gain, 1 only the right.
    static StereoGains Pan(float pan);
    // Logarithmic: full up to minDistance, then minDistance / distance, no quieter past maxDistance.
    // Linear: full up to minDistance, falling to silence at maxDistance.
    static float Attenuation(float distance, float minDistance, float maxDistance, AudioRolloffMode rolloff);
    // 0: plain stereo with `panStereo`; 1: fully positional; between, a blend of the two.
    static StereoGains Of(float volume, float panStereo, float spatialBlend, const SpatialPlacement& placement);
};

}  // namespace platform
