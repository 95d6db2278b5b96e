#pragma once
// The colour families of the weapon and card colours, shared by card faces and weapon models.
#include <string_view>

#include "tools/sprites/Canvas.h"

namespace gyre::sprites {

struct Family {
    std::string_view name;  // the card colour's name
    Rgba light, base, dark;
};

inline constexpr Family kFamilies[] = {
    {"Red", {1.00f, 0.45f, 0.40f, 1}, {0.86f, 0.20f, 0.20f, 1}, {0.45f, 0.06f, 0.10f, 1}},
    {"Blue", {0.45f, 0.75f, 1.00f, 1}, {0.18f, 0.48f, 0.92f, 1}, {0.06f, 0.18f, 0.48f, 1}},
    {"Purple", {0.80f, 0.58f, 1.00f, 1}, {0.58f, 0.30f, 0.90f, 1}, {0.26f, 0.10f, 0.48f, 1}},
    {"Orange", {1.00f, 0.80f, 0.40f, 1}, {0.98f, 0.55f, 0.10f, 1}, {0.55f, 0.24f, 0.04f, 1}},
    {"Green", {0.60f, 0.95f, 0.55f, 1}, {0.28f, 0.74f, 0.30f, 1}, {0.08f, 0.36f, 0.14f, 1}},
};

// The family of a colour name; Red for a name it doesn't know.
inline const Family& FamilyOf(std::string_view name) {
    for (const Family& f : kFamilies)
        if (f.name == name) return f;
    return kFamilies[0];
}

}  // namespace gyre::sprites
