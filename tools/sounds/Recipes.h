#pragma once
// Every sound of the game as a recipe: name, how many variants, and how to make variant n.
#include <functional>
#include <string>
#include <vector>

#include "tools/sounds/Synth.h"

namespace gyre::sounds {

struct Recipe {
    std::string name;  // files are "<name> <n>.wav", n from 1
    int variants;
    std::function<Buffer(int variant)> make;
};

std::vector<Recipe> EffectRecipes();

// A seamless music loop, stereo interleaved.
struct MusicPiece {
    std::string name;
    std::function<Buffer()> make;
};

std::vector<MusicPiece> MusicPieces();

}  // namespace gyre::sounds
