#pragma once
// What the level controller tells the in-level screen. The screen registers itself as `current`
// while it lives; with no screen the level runs and nothing is shown.
#include <string_view>

namespace gyre {

class GameScreen {
public:
    static inline GameScreen* current = nullptr;

    virtual ~GameScreen() = default;

    virtual void EnemyKillCount(int value) = 0;
    virtual void VehicleDestroyCount(int value) = 0;
    virtual void CurrentHPBarValue(float value) = 0;  // 0..1
    virtual void ShieldCountText(std::string_view text) = 0;
    virtual void FlashDamageMarker() = 0;
    virtual void OnSuccess() = 0;
    virtual void OnFail() = 0;

    // The slot widgets.
    virtual void AmmoCur(int slot, int value) = 0;
    virtual void AmmoRest(int slot, int value) = 0;
    virtual void ReloadPercent(int slot, float value) = 0;
    virtual void IsAmmoOut(int slot, bool value) = 0;
};

}  // namespace gyre
