#pragma once
// Where the player's weapon points, as the level controller knows it. The controller provides
// itself when it starts and withdraws when it goes; effects that follow the aim read it here.
#include "platform/math/Math.h"

namespace gyre {

class PlayerAim {
public:
    virtual ~PlayerAim() = default;
    // The current aim direction of the player's weapon, in world space.
    virtual platform::Vec3 playerAimDir() const = 0;

    // The provider, or nullptr when no level runs.
    static PlayerAim* Current() { return current_; }
    static void Provide(PlayerAim* provider) { current_ = provider; }
    // Withdraws `provider` if it is the current one.
    static void Withdraw(const PlayerAim* provider) {
        if (current_ == provider) current_ = nullptr;
    }

private:
    static inline PlayerAim* current_ = nullptr;
};

}  // namespace gyre
