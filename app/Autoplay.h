#pragma once
// Plays a level as a steady player would: the pointer goes to the nearest living target on
// screen (an incoming missile before anything else), fire is held, released when the clip runs
// dry, and another slot is taken while one reloads. With no in-level screen it also does the
// screen's part: it fills the slots and turns the held pointer into fire.
#include "app/AutoplayGate.h"
#include "app/AutoplayPointer.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace gyre {

class GameManager;

class Autoplay : public platform::FrameSystem {
public:
    bool fire = true;  // --set autoplay.fire=false only aims

    // Registers the "autoplay." launch settings onto this object.
    void RegisterSettings();
    void Run(platform::World& world, float seconds) override;

private:
    // Screen position of the target to aim at, if any is on screen.
    bool PickTarget(platform::World& world, GameManager& level, platform::Vec2& screen) const;
    void Press(GameManager& level, platform::Vec2 at);
    void Release(GameManager& level);
    // Selects a slot that can fire now, the current one first; false when every slot reloads.
    bool ChooseReadySlot(GameManager& level);

    AutoplayPointer pointer_;
    AutoplayGate gate_;  // the agreement and real-name pages come before any play
    platform::Ref<GameManager> prepared_;
    bool holding_ = false;
};

}  // namespace gyre
