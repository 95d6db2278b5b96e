// Buff badges: a dark round badge ringed in the buff's colour, with a symbol of what it does.
#include <cmath>
#include <map>

#include "tools/sprites/Picture.h"
#include "tools/sprites/Shapes.h"

namespace gyre::sprites {
namespace {

constexpr Rgba kEdge{0.03f, 0.04f, 0.08f, 0.9f};

// A round standing upright, its tip at `tip`, `length` long and `radius` wide each side.
Shape Round(Vec2 tip, float length, float radius) {
    // The nose takes 42% of the length and the straight case the rest. With a tip at y 14 and a
    // length of 70, the nose ends at 14 + 29.4 = 43.4 and the case at 84.
    const float noseLength = length * 0.42f;
    std::vector<Vec2> points;
    // The half width follows a quarter ellipse: the full radius at t = 0, 0.8 of it at t = 0.6 and
    // nothing at the tip. This loop climbs the right side and the next one descends the left, so
    // the points run round the outline in a single direction.
    for (int i = 0; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f;  // 0 at the base of the nose, 1 at the tip
        points.push_back({tip.x + radius * std::sqrt(1 - t * t), tip.y + noseLength * (1 - t)});
    }
    for (int i = 10; i >= 0; --i) {
        const float t = static_cast<float>(i) / 10.0f;
        points.push_back({tip.x - radius * std::sqrt(1 - t * t), tip.y + noseLength * (1 - t)});
    }
    points.push_back({tip.x - radius, tip.y + length});
    points.push_back({tip.x + radius, tip.y + length});
    // The rim box sticks out 1.5 past the case on each side and half a unit below it.
    return Union(Polygon(points), Box({tip.x, tip.y + length - 2}, {radius + 1.5f, 2.5f}, 1));
}

// Badges() fills these fields by position, so a change in their order has to be carried through
// every entry there.
struct Badge {
    Rgba ring;
    Rgba light, base;
    Shape symbol;
    Shape accent;  // drawn over the symbol in its own colour; may be empty
    Rgba accentColor{1, 1, 1, 1};
};

// Layers go down back to front, as each fill covers the ones before it. 256 pixels at 2.56 per
// unit make the badge 100 units across.
platform::Image Draw(const Badge& b) {
    Canvas c(256, 256, 2.56f);
    c.Fill(Circle({50, 51.5f}, 47), {0, 0, 0, 0.35f}, 3);
    c.Fill(Circle({50, 50}, 46), Linear({0, 4}, {0.20f, 0.23f, 0.32f, 1}, {0, 96}, {0.07f, 0.08f, 0.13f, 1}));
    c.Fill(Ring({50, 50}, 42.5f, 3.5f), Linear({0, 4}, b.light, {0, 96}, b.ring));
    // A softness of 22 centred on radius 38 gives an inner glow that is full up to radius 27 and
    // gone at 49.
    c.Fill(Circle({50, 50}, 38), WithAlpha(b.ring, 0.22f), 22);
    c.FillOutlined(b.symbol, Linear({0, 15}, b.light, {0, 85}, b.base), kEdge, 2.0f);
    // An empty std::function throws when called, so a badge without an accent has to skip this
    // fill.
    if (b.accent) c.FillOutlined(b.accent, Solid(b.accentColor), kEdge, 1.5f);
    return c.ToImage();
}

// A flame standing on `base`: a round foot, a tall flicked tip and a small side tongue.
Shape Flame(Vec2 base, float size) {
    // Offsets are in multiples of `size`, with negative y upwards. For Flame({50, 66}, 22) the tip
    // at (0.08, -1.9) lands on (51.76, 24.2).
    const auto at = [&](float x, float y) { return base + Vec2{x, y} * size; };
    return Grow(Union(Circle(at(0, 0), 0.78f * size),
                      Polygon({at(-0.78f, -0.05f), at(-0.7f, -0.7f), at(-0.45f, -1.0f), at(-0.48f, -1.35f), at(-0.15f, -1.05f),
                               at(0.08f, -1.9f), at(0.4f, -1.25f), at(0.72f, -0.75f), at(0.78f, -0.05f)})),
                0.04f * size);
}

std::map<std::string, Badge> Badges() {
    std::map<std::string, Badge> badges;
    badges["Icon Buff Heavy Shells"] = {{0.80f, 0.62f, 0.30f, 1}, {1.0f, 0.90f, 0.55f, 1}, {0.80f, 0.55f, 0.18f, 1},
                                        Round({50, 14}, 70, 15),
                                        Box({50, 58}, {16.5f, 3}, 1), {0.70f, 0.30f, 0.15f, 1}};
    badges["Icon Buff Incendiary"] = {{0.95f, 0.35f, 0.10f, 1}, {1.0f, 0.75f, 0.25f, 1}, {0.92f, 0.22f, 0.08f, 1},
                                      Flame({50, 66}, 22), Flame({50, 72}, 10), {1.0f, 0.95f, 0.55f, 1}};
    badges["Icon Buff Overdrive"] = {{0.95f, 0.78f, 0.10f, 1}, {1.0f, 0.97f, 0.55f, 1}, {0.98f, 0.70f, 0.05f, 1},
                                     Grow(Polygon({{58, 12}, {27, 56}, {46, 56}, {39, 88}, {73, 40}, {54, 40}, {64, 12}}), 1),
                                     {}, {}};
    badges["Icon Buff Power Rounds"] = {{0.90f, 0.18f, 0.20f, 1}, {1.0f, 0.55f, 0.50f, 1}, {0.85f, 0.12f, 0.16f, 1},
                                        Round({42, 18}, 66, 13),
                                        Union(Box({72, 30}, {11, 3.6f}, 1.5f), Box({72, 30}, {3.6f, 11}, 1.5f)),
                                        {1, 1, 1, 1}};
    std::vector<Shape> rounds, streaks;
    // The rows have y = 30, 50 and 70. The `i % 2` term staggers the streaks, which start at x =
    // 18, 24 and 18.
    for (int i = 0; i < 3; ++i) {
        const float y = 30 + 20 * static_cast<float>(i);
        rounds.push_back(Rotate(Round({72, y - 6}, 24, 5.5f), {72, y - 6}, 90));
        streaks.push_back(Capsule({18 + 6.0f * static_cast<float>(i % 2), y}, {40, y}, 2.2f));
    }
    badges["Icon Buff Rapid Fire"] = {{0.15f, 0.70f, 0.95f, 1}, {0.65f, 0.95f, 1.0f, 1}, {0.10f, 0.55f, 0.90f, 1},
                                      Union(rounds), Union(streaks), {0.80f, 0.95f, 1.0f, 1}};
    // A side-by-side pair of barrels held by a clamp, their bores dark.
    const Shape barrels = Union({Box({50, 40}, {33, 7}, 7), Box({50, 60}, {33, 7}, 7), Box({38, 50}, {6, 18}, 2.5f)});
    // The bores sit near the right ends of the barrels. Both shapes are turned by the same angle
    // about the same pivot below, which keeps them aligned.
    const Shape bores = Union(Circle({80, 40}, 3.6f), Circle({80, 60}, 3.6f));
    badges["Icon Buff Twin Barrels"] = {{0.25f, 0.80f, 0.35f, 1}, {0.70f, 1.0f, 0.65f, 1}, {0.22f, 0.70f, 0.30f, 1},
                                        Rotate(barrels, {50, 50}, -30), Rotate(bores, {50, 50}, -30),
                                        {0.06f, 0.18f, 0.08f, 1}};
    return badges;
}

}  // namespace

// Pictures come out in the order of the names, and a repeated name gives a repeated picture.
// Unknown names are appended to `missing`, which is not cleared first.
std::vector<Picture> BuffPictures(const std::vector<std::string>& spriteNames, std::vector<std::string>& missing) {
    // Static because the lambdas below keep pointers to its entries and run after this function
    // has returned.
    static const std::map<std::string, Badge> badges = Badges();
    std::vector<Picture> out;
    for (const std::string& name : spriteNames) {
        const auto it = badges.find(name);
        if (it == badges.end()) {
            missing.push_back(name);
            continue;
        }
        const Badge* badge = &it->second;
        out.push_back({name, [badge] { return Draw(*badge); }});
    }
    return out;
}

}  // namespace gyre::sprites
