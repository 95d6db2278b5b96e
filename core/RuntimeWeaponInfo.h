#pragma once
// A slot's ammunition while a level runs: the clip, the reserve and the reload countdown.
namespace gyre {

struct RuntimeWeaponInfo {
    int ammoCur = 0;          // units left in the clip; a shot takes one
    int ammoRest = 0;         // units outside the clip
    float reloadTimer = 0;    // seconds of reload left; 0 when not reloading
};

}  // namespace gyre
