#pragma once
// Plays the game as a steady player would, only through the pointer, the keys and the screens'
// controls: the gates first, then the screens between fights, and in a fight the pointer goes to
// the nearest living target on screen (an incoming missile before anything else), a press on the
// game area is held, released when the clip runs dry, and a key takes another slot while one
// reloads.
#include <optional>

#include "app/AutoplayScreens.h"
#include "app/AutoplayShop.h"
#include "app/AutoplayGate.h"
#include "app/AutoplayPointer.h"
#include "platform/input/Key.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace gyre {

class GameManager;

class Autoplay : public platform::FrameSystem {
public:
    bool fire = true;  // --set autoplay.fire=false only aims
    bool shop = true;  // --set autoplay.shop=false buys nothing
    bool screens = true;  // --set autoplay.screens=false only fights; the pages between are left alone
    // --set autoplay.stages=N: the run ends after N stages passed (won, or a bonus scene left);
    // 0 for no limit.
    int stages = 0;

    // Registers the "autoplay." launch settings onto this object.
    void RegisterSettings();
    void Run(platform::World& world, float seconds) override;

private:
    // Screen position of the target to aim at, if any is on screen.
    bool PickTarget(platform::World& world, GameManager& level, platform::Vec2& screen) const;
    bool OnGameArea(platform::World& world, platform::Vec2 at) const;
    void Press(platform::Vec2 at);
    void Release();
    // Selects a slot that can fire now, the current one first; false when every slot reloads.
    bool ChooseReadySlot(GameManager& level);

    AutoplayPointer pointer_;
    AutoplayGate gate_;  // the agreement and real-name pages come before any play
    AutoplayShop shop_;  // buys between fights when it can pay
    AutoplayScreens screens_;
    bool holding_ = false;
    std::optional<platform::Key> keyHeld_;
};

}  // namespace gyre
