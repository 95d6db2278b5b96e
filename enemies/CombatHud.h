#pragma once
// What targets and soldiers show on the game screen: one-line pop tips, hit markers and health
// bars that follow a target. The screen registers itself as `current` while it lives; with no
// screen nothing is shown and the level plays on.
#include <string_view>

#include "platform/math/Math.h"

namespace platform {
class Transform;
}

namespace gyre {

// A health bar over one target.
class HealthBarView {
public:
    virtual ~HealthBarView() = default;
    virtual void Width(float value) = 0;
    virtual void IsShowed(bool value) = 0;
    virtual void Value(float fraction) = 0;  // not clamped
};

class CombatHud {
public:
    static inline CombatHud* current = nullptr;

    virtual ~CombatHud() = default;
    // The general pop tip.
    virtual void AddPureText(std::string_view text) = 0;
    // A hit marker over a world position.
    virtual void AddHitMarker(platform::Vec3 worldPos) = 0;
    // A bar following `target` at `offset`; it stays owned by the screen.
    virtual HealthBarView* AddHealthBar(platform::Transform& target, platform::Vec3 offset) = 0;
};

}  // namespace gyre
