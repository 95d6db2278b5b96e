#pragma once
// One picture the tool makes: its sprite name and how to draw it.
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace gyre::sprites {

struct Picture {
    std::string name;                      // content/sprites/<name>.png
    std::function<platform::Image()> make;
};

// The drawn pictures: UI icons, the empty star, HUD marks, map markers and card faces.
std::vector<Picture> IconPictures();
// A card face for each card colour name; names without a colour family are added to `missing`.
std::vector<Picture> CardPictures(const std::vector<std::string>& colourNames, std::vector<std::string>& missing);
// A picture for each buff sprite name; the names without a drawing are added to `missing`.
std::vector<Picture> BuffPictures(const std::vector<std::string>& spriteNames, std::vector<std::string>& missing);

}  // namespace gyre::sprites
