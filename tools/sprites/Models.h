#pragma once
// Pictures rendered from the game's models: a model of each weapon built from the game's
// primitive meshes in its card colour, with its own projectile mesh leaving the muzzle, and top
// views of the areas from their level scenes.
#include <string>
#include <vector>

#include "tools/sprites/Picture.h"

namespace gyre::sprites {

class Studio;

struct WeaponLook {
    std::string sprite;       // the weapon's imageSprite
    std::string name;         // the weapon's name, which picks its model
    std::string color;        // the weapon's card colour
    std::string bulletPrefab; // its projectile template, whose mesh and material are shown
};

// One picture per weapon; names with no model are added to `missing`.
std::vector<Picture> WeaponPictures(Studio& studio, const std::vector<WeaponLook>& weapons,
                                    std::vector<std::string>& missing);

// "Map Area <area>" for each area, seen from above in the scene `scene`.
struct AreaView {
    std::string area;
    std::string scene;
};
std::vector<Picture> MapPictures(Studio& studio, const std::vector<AreaView>& areas);

}  // namespace gyre::sprites
