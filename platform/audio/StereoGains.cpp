/*
 * Turns volume, pan and distance into a gain per channel. Of computes the flat and the positional
 * gains, mixes them by the spatial blend and scales the result by volume.
 */
#include "platform/audio/StereoGains.h"

#include <algorithm>
#include <cmath>

namespace platform {

StereoGains StereoGains::Pan(float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Only the opposite channel is lowered: a pan of 0.25 gives left 0.75 and right 1.
    return pan < 0 ? StereoGains{1, 1 + pan} : StereoGains{1 - pan, 1};
}

float StereoGains::Attenuation(float distance, float minDistance, float maxDistance, AudioRolloffMode rolloff) {
    // The floor keeps minDistance / distance meaningful when minDistance is zero or negative.
    minDistance = std::max(minDistance, 1e-4f);
    maxDistance = std::max(maxDistance, minDistance);
    if (distance <= minDistance) return 1;
    if (rolloff == AudioRolloffMode::Linear) {
        // Equal distances would divide by zero below; the sound simply cuts off past that
        // distance.
        if (maxDistance <= minDistance) return 0;
        return std::clamp(1 - (distance - minDistance) / (maxDistance - minDistance), 0.0f, 1.0f);
    }
    // With minDistance 1 and maxDistance 500, a distance of 4 gives 0.25, and anything beyond 500
    // stays at 0.002.
    return minDistance / std::min(distance, maxDistance);
}

StereoGains StereoGains::Of(float volume, float panStereo, float spatialBlend, const SpatialPlacement& placement) {
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    const StereoGains flat = Pan(panStereo);
    StereoGains gains = flat;
    if (blend > 0) {
        const Vec3 offset = placement.source - placement.listener;
        const float distance = glm::length(offset);
        // A source on top of the listener has no direction to normalize, so it is centred.
        const float pan = distance > 1e-4f ? glm::dot(offset / distance, glm::normalize(placement.listenerRight)) : 0.0f;
        const float fade = Attenuation(distance, placement.minDistance, placement.maxDistance, placement.rolloff);
        const StereoGains placed = Pan(pan);
        gains.left = flat.left + (placed.left * fade - flat.left) * blend;
        gains.right = flat.right + (placed.right * fade - flat.right) * blend;
    }
    volume = std::max(volume, 0.0f);
    return StereoGains{gains.left * volume, gains.right * volume};
}

}  // namespace platform
