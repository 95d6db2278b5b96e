// The UI icons, drawn in a 100 x 100 design box: white (tinted by the UI) or in their own colours,
// each with a thin dark edge so it reads on light and dark panels alike.
#include <cmath>
#include <numbers>

#include "tools/sprites/Palette.h"
#include "tools/sprites/Picture.h"
#include "tools/sprites/Shapes.h"

namespace gyre::sprites {
namespace {

constexpr int kIconPixels = 256;
// Pixels per design unit: 2.56, so 100 units fill the 256 pixels.
constexpr float kIconUnit = kIconPixels / 100.0f;
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kEdge{0.04f, 0.06f, 0.10f, 0.60f};
constexpr Rgba kShadow{0, 0, 0, 0.35f};
constexpr float kEdgeWidth = 2.2f;

// White, a touch greyer towards the bottom, with the dark edge and a soft drop shadow.
platform::Image White(const Shape& shape, int pixels = kIconPixels) {
    // The unit follows the pixel count, so the 100-unit box fills the picture at any size.
    Canvas c(pixels, pixels, pixels / 100.0f);
    // The shadow starts from the shape grown by the edge width, the same silhouette the outlined
    // fill will cover. Without the shift and the softness it would be hidden behind it.
    c.Fill(Move(Grow(shape, kEdgeWidth), {0, 2.0f}), kShadow, 3.0f);
    c.FillOutlined(shape, Linear({0, 10}, kWhite, {0, 90}, {0.88f, 0.90f, 0.94f, 1}), kEdge, kEdgeWidth);
    return c.ToImage();
}

// A coloured shape: gradient from light (top) to base (bottom), dark edge, a soft top highlight.
void Coloured(Canvas& c, const Shape& shape, Rgba light, Rgba base, Rgba dark, float top = 10, float bottom = 90) {
    // Works on the caller's canvas, so several parts can be stacked and details added on top.
    // `top` and `bottom` should match the rows the shape spans for the gradient to run its full
    // range: the gift's box, centred on 68 with a half height of 24, passes 44 and 92.
    c.Fill(Move(Grow(shape, kEdgeWidth), {0, 2.0f}), kShadow, 3.0f);
    c.FillOutlined(shape, Linear({0, top}, light, {0, bottom}, base), WithAlpha(dark, 0.95f), kEdgeWidth);
}

// `half` is the reach of each arm and `thick` half its width. Cross({50, 50}, 18, 6) has bars 36
// long and 12 wide, with corners rounded by 2.4.
Shape Cross(Vec2 centre, float half, float thick) {
    return Union(Box(centre, {half, thick}, thick * 0.4f), Box(centre, {thick, half}, thick * 0.4f));
}

Shape Check(float radius) { return Stroke({{22, 52}, {41, 71}, {79, 31}}, radius); }

Shape Skull() {
    const Shape head = Union({Circle({50, 42}, 31), Box({50, 70}, {19, 14}, 6)});
    // The cuts go right through the head. The gaps between the teeth are 3.2 wide, less than twice
    // kEdgeWidth, so in the full-size icon the dark edge closes them into solid lines. The eyes,
    // with a radius of 9, keep an open middle.
    const Shape holes = Union({Circle({37, 45}, 9), Circle({63, 45}, 9), Polygon({{50, 56}, {44.5f, 65}, {55.5f, 65}}),
                               Box({43, 81}, {1.6f, 6}), Box({50, 81}, {1.6f, 6}), Box({57, 81}, {1.6f, 6})});
    return Subtract(head, holes);
}

Shape ShieldShape(float inset = 0) {
    std::vector<Vec2> points;
    // The top edge dips a little in the middle; the sides sweep down to the point.
    points.push_back({14, 18});
    points.push_back({50, 9});
    points.push_back({86, 18});
    // The half width is 36 * sqrt(1 - t^3), which stays wide for long and then closes fast: 36 at
    // y 18, about 33.7 at y 56 and 0 at y 94. The first point meets the top corner at x = 86.
    for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f;
        const float y = 18 + t * 76;
        const float half = 36 * std::sqrt(std::max(0.0f, 1 - t * t * t));
        points.push_back({50 + half, y});
    }
    // The left side runs from the point back up, so the outline continues in one direction. Going
    // down again from the top would make the polygon cross itself.
    for (int i = 12; i >= 0; --i) {
        const float t = static_cast<float>(i) / 12.0f;
        const float y = 18 + t * 76;
        const float half = 36 * std::sqrt(std::max(0.0f, 1 - t * t * t));
        points.push_back({50 - half, y});
    }
    // A positive inset shrinks the shield evenly all round; ShieldIcon uses this for its inner
    // line and sheen.
    return Grow(Polygon(points), -inset);
}

Shape Gear(Vec2 centre, float radius, int teeth) {
    std::vector<Shape> parts{Circle(centre, radius * 0.78f)};
    for (int i = 0; i < teeth; ++i) {
        const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(teeth);
        // Each tooth is built at the top and then turned into place. It reaches from 0.66 to 1.06
        // of the radius and the disc goes out to 0.78, so the two overlap without a seam. The
        // finished gear is therefore slightly larger than `radius`: 44.5 for 42.
        parts.push_back(Rotate(Box(centre + Vec2{0, -radius * 0.86f}, {radius * 0.17f, radius * 0.2f}, radius * 0.05f),
                               centre, degrees));
    }
    // The hole is cut after the parts are joined. With no teeth the loop is skipped and a plain
    // ring remains.
    return Subtract(Union(parts), Circle(centre, radius * 0.32f));
}

Shape Tank() {
    const Shape track = Box({50, 72}, {41, 12}, 12);
    const Shape hull = Grow(Polygon({{13, 60}, {87, 60}, {80, 49}, {22, 49}}), 1.0f);
    const Shape turret = Box({45, 40}, {17, 9}, 7);
    const Shape barrel = Box({74, 38}, {22, 3.4f}, 2);
    std::vector<Shape> wheels;
    // Rings are cut out instead of full discs, which leaves a solid hub in each wheel.
    for (float x : {22.0f, 36.0f, 50.0f, 64.0f, 78.0f}) wheels.push_back(Ring({x, 72}, 5.2f, 1.6f));
    const Shape body = Union({track, hull, turret, barrel});
    return Subtract(body, Union(wheels));
}

Shape Soldier() {
    const Shape head = Circle({50, 44}, 14);
    // The box keeps the part of the circle above y 41, which makes the dome, and the flat brim is
    // laid across its lower edge.
    const Shape helmet = Union(Intersect(Circle({50, 40}, 20), Box({50, 28}, {25, 13})), Box({50, 40}, {25, 3.5f}, 3));
    // The second box cuts the rounded one off flat at y 96. The circle of radius 19 shares its
    // centre with the head of radius 14, which leaves a gap of 5 between head and shoulders.
    const Shape shoulders = Subtract(Intersect(Box({50, 86}, {36, 18}, 16), Box({50, 82}, {40, 14})), Circle({50, 44}, 19));
    return Union({head, helmet, shoulders});
}

Shape Clock() {
    return Union({Ring({50, 55}, 34, 6), Capsule({50, 55}, {50, 35}, 4.5f), Capsule({50, 55}, {64, 63}, 4.5f),
                  Box({50, 11}, {8, 3.5f}, 2), Box({50, 17}, {3, 4})});
}

Shape Lock() {
    // With y pointing down, 180 to 360 degrees is the upper half of the circle. The legs stand at
    // x = 31 and 69, that is 50 - 19 and 50 + 19, right under the ends of the arc.
    const Shape shackle = Union({Arc({50, 40}, 19, 6, 180, 360), Box({31, 48}, {6, 9}), Box({69, 48}, {6, 9})});
    const Shape body = Box({50, 70}, {32, 24}, 7);
    const Shape keyhole = Union(Circle({50, 65}, 7), Polygon({{46.5f, 66}, {53.5f, 66}, {56, 82}, {44, 82}}));
    // The keyhole is cut from the body before the shackle is joined on.
    return Union(shackle, Subtract(body, keyhole));
}

Shape Piece() {
    const Shape square = Box({45, 55}, {29, 29}, 4);
    // The square spans x 16 to 74 and y 26 to 84. The knobs stand out at the top and right, and
    // the holes below are centred exactly on the left and bottom edges.
    const Shape knobs = Union(Circle({45, 20}, 10.5f), Circle({82, 55}, 10.5f));
    const Shape holes = Union(Circle({16, 55}, 10), Circle({45, 84}, 10));
    return Subtract(Union(square, knobs), holes);
}

Shape House() {
    const Shape roof = Grow(Polygon({{50, 12}, {91, 49}, {9, 49}}), 2.5f);
    const Shape body = Box({50, 67}, {28, 23}, 2);
    const Shape chimney = Box({71, 26}, {5, 11}, 1);
    // The door reaches down to y 90, the bottom of the body, so it is open at its foot.
    return Subtract(Union({roof, body, chimney}), Box({50, 77}, {8, 13}, 2));
}

Shape Rifle() {
    return Union({Polygon({{6, 46}, {30, 42}, {30, 56}, {10, 64}, {6, 62}}), Box({45, 47}, {17, 7}, 2),
                  Box({76, 44}, {20, 2.6f}, 1.2f), Box({66, 48}, {10, 4}, 2),
                  Polygon({{41, 52}, {51, 52}, {56, 70}, {46, 72}}), Polygon({{29, 52}, {37, 52}, {35, 65}, {27, 65}}),
                  Box({45, 36}, {11, 3.6f}, 3), Box({45, 40}, {3, 3}), Box({94, 41}, {1.5f, 3})});
}

Shape Flag() {
    return Union(Capsule({24, 12}, {24, 92}, 4.2f),
                 Grow(Polygon({{27, 14}, {58, 10}, {84, 18}, {71, 32}, {84, 48}, {58, 42}, {27, 46}}), 1.0f));
}

Shape Video() {
    const Shape body = Box({42, 50}, {31, 23}, 8);
    const Shape lens = Grow(Polygon({{74, 42}, {93, 31}, {93, 69}, {74, 58}}), 1.5f);
    // The triangle is cut from the body alone and the lens is added afterwards.
    return Union(Subtract(body, Polygon({{34, 37}, {34, 63}, {55, 50}})), lens);
}

Shape HitMarker() {
    std::vector<Shape> ticks;
    for (float degrees : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // The trigonometric functions need radians. At 45 degrees the tick runs from about (61.3,
        // 61.3) to (78.3, 78.3), and the 16 units before its start leave the centre open.
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        const Vec2 d{std::cos(r), std::sin(r)};
        ticks.push_back(Capsule(Vec2{50, 50} + d * 16.0f, Vec2{50, 50} + d * 40.0f, 5));
    }
    return Union(ticks);
}

platform::Image Coin() {
    Canvas c(kIconPixels, kIconPixels, kIconUnit);
    const Rgba dark{0.55f, 0.32f, 0.02f, 1};
    Coloured(c, Circle({50, 50}, 44), {1.0f, 0.90f, 0.40f, 1}, {0.96f, 0.62f, 0.10f, 1}, dark);
    c.Fill(Ring({50, 50}, 35, 2.6f), WithAlpha({0.70f, 0.42f, 0.04f, 1}, 0.85f));
    c.FillOutlined(Star({50, 52}, 22, 9.5f, 5), Linear({0, 30}, {1, 0.97f, 0.70f, 1}, {0, 72}, {1.0f, 0.80f, 0.25f, 1}),
                   WithAlpha({0.70f, 0.42f, 0.04f, 1}, 0.8f), 1.6f);
    // The sheen goes on last so that it lies over the star as well. The circle of radius 40 holds
    // it inside the coin's face.
    c.Fill(Intersect(Circle({50, 50}, 40), Circle({38, 22}, 26)), {1, 1, 1, 0.22f}, 6);
    return c.ToImage();
}

platform::Image Hp() {
    Canvas c(kIconPixels, kIconPixels, kIconUnit);
    Coloured(c, Heart({50, 45}, 48), {1.0f, 0.45f, 0.45f, 1}, {0.82f, 0.10f, 0.16f, 1}, {0.35f, 0.02f, 0.05f, 1});
    c.Fill(Cross({50, 50}, 18, 6), kWhite);
    // Intersecting with the same heart makes the highlight follow its outline at the upper left.
    c.Fill(Intersect(Heart({50, 45}, 48), Circle({28, 20}, 15)), {1, 1, 1, 0.35f}, 5);
    return c.ToImage();
}

platform::Image ShieldIcon() {
    Canvas c(kIconPixels, kIconPixels, kIconUnit);
    Coloured(c, ShieldShape(), {0.50f, 0.80f, 1.0f, 1}, {0.12f, 0.40f, 0.90f, 1}, {0.03f, 0.12f, 0.35f, 1});
    // The line follows the shield 9 units inside its edge.
    c.Fill(Outline(ShieldShape(9), 2.2f), {1, 1, 1, 0.75f});
    // The box covers x 14 to 50, so the sheen lightens the left half and gives the shield a ridge
    // down the middle.
    c.Fill(Intersect(ShieldShape(11), Box({32, 50}, {18, 50})), {1, 1, 1, 0.18f});
    return c.ToImage();
}

platform::Image Gift() {
    Canvas c(kIconPixels, kIconPixels, kIconUnit);
    const Rgba red{0.95f, 0.30f, 0.32f, 1}, redDark{0.72f, 0.08f, 0.14f, 1}, edge{0.30f, 0.02f, 0.05f, 1};
    const Rgba gold{1.0f, 0.92f, 0.45f, 1}, goldDark{0.95f, 0.66f, 0.12f, 1};
    Coloured(c, Box({50, 68}, {34, 24}, 3), red, redDark, edge, 44, 92);
    Coloured(c, Box({50, 41}, {40, 8}, 3), red, redDark, edge, 33, 49);
    // Painted after the box and the lid so that the ribbon lies over both. The lid's stretch is
    // then repainted in flat gold, which sets it off from the gradient below.
    c.Fill(Box({50, 66}, {7, 25.5f}), Linear({0, 40}, gold, {0, 92}, goldDark));
    c.Fill(Box({50, 41}, {7, 7}), gold);
    const Shape bow = Union({Ring({37, 24}, 8.5f, 3.8f), Ring({63, 24}, 8.5f, 3.8f), Circle({50, 29}, 5.5f)});
    c.FillOutlined(bow, Linear({0, 14}, gold, {0, 34}, goldDark), WithAlpha({0.55f, 0.32f, 0.02f, 1}, 0.9f), 1.6f);
    return c.ToImage();
}

platform::Image PieceIcon() {
    Canvas c(kIconPixels, kIconPixels, kIconUnit);
    Coloured(c, Piece(), {1.0f, 0.86f, 0.35f, 1}, {0.96f, 0.52f, 0.10f, 1}, {0.45f, 0.20f, 0.02f, 1});
    // Shrinking the piece by 7 before outlining it gives an inner line parallel to the edge.
    c.Fill(Outline(Grow(Piece(), -7), 1.4f), {1, 1, 1, 0.45f});
    return c.ToImage();
}

platform::Image StarEmpty() {
    // The outline of "UI Star" (128 px, tips at 59.5, valleys at 26, centre 64, 66): a dim slot.
    Canvas c(128, 128, 1);
    // This canvas has a unit of 1, so these numbers are pixels and not the 100-unit box of the
    // other icons.
    const Shape star = Star({64, 66}, 59.5f, 26, 5);
    c.Fill(star, {0.80f, 0.82f, 0.88f, 0.95f});
    // The darker star is 6 pixels smaller on every side, and what stays visible of the first fill
    // is the rim.
    c.Fill(Grow(star, -6), Linear({0, 10}, {0.28f, 0.30f, 0.38f, 0.85f}, {0, 115}, {0.16f, 0.17f, 0.22f, 0.85f}));
    return c.ToImage();
}

platform::Image HitMarkerImage() {
    Canvas c(kIconPixels, kIconPixels, kIconUnit);
    c.FillOutlined(HitMarker(), Solid(kWhite), kEdge, 1.8f);
    return c.ToImage();
}

platform::Image ClickCircle() {
    Canvas c(kIconPixels, kIconPixels, kIconUnit);
    // The order matters: a wide soft glow, then the dark ring, then a narrower white one that
    // leaves a dark line along both of its sides.
    c.Fill(Ring({50, 50}, 40, 5), {1, 1, 1, 0.45f}, 7);
    c.Fill(Ring({50, 50}, 40, 5.5f), {0.04f, 0.06f, 0.10f, 0.5f});
    c.Fill(Ring({50, 50}, 40, 3.8f), kWhite);
    return c.ToImage();
}

// Round stage markers for the map's track; light so the UI's pulsing tint shows on them.
platform::Image Marker(Rgba light, Rgba base, Rgba dark, const Shape* symbol, Rgba symbolColor, bool glow) {
    // 128 pixels at 1.28 per unit keep the 100-unit box, so symbols use the same coordinates as
    // the icons.
    Canvas c(128, 128, 1.28f);
    // The glow fades from radius 40 to 48. The disc with its edge covers up to 40.2, so nearly all
    // of the fade shows around it.
    if (glow) c.Fill(Circle({50, 50}, 44), {1, 1, 1, 0.55f}, 8);
    Coloured(c, Circle({50, 50}, 38), light, base, dark);
    c.Fill(Ring({50, 50}, 31, 2.2f), {1, 1, 1, 0.65f});
    // A null symbol gives a plain marker. The pointer is read during this call and not kept.
    if (symbol) c.FillOutlined(*symbol, Solid(symbolColor), WithAlpha(dark, 0.7f), 1.6f);
    return c.ToImage();
}

platform::Image Card(const Family& f) {
    // Portrait card face, 256 x 360: the colour's gradient, a glow where the item sits, a frame.
    constexpr float kW = 100, kH = 140.625f;
    // 256 / 2.56 and 360 / 2.56 give the 100 by 140.625 units of kW and kH.
    Canvas c(256, 360, 2.56f);
    const Shape face = Box({kW / 2, kH / 2}, {kW / 2 - 2, kH / 2 - 2}, 9);
    c.Fill(face, Linear({0, 0}, f.light, {0, kH}, f.dark));
    c.Fill(Intersect(face, Circle({50, 58}, 46)), WithAlpha(Mix(f.light, {1, 1, 1, 1}, 0.5f), 0.45f), 30);
    // Faint diagonal bands give the face some grain.
    c.Fill(Intersect(Grow(face, -1), [](Vec2 p) {
               // The sum x + y is constant along a diagonal and repeats every 16. The result is
               // negative where t lies between 6 and 10, so a quarter of the face is banded.
               // Shrinking the face by 1 keeps the bands off its rim.
               const float t = std::fmod(p.x + p.y, 16.0f);
               return std::abs(t - 8.0f) - 2.0f;
           }),
           {1, 1, 1, 0.06f});
    // Darkens the lowest 28 units of the card.
    c.Fill(Intersect(face, Box({50, kH - 14}, {50, 14})), WithAlpha(f.dark, 0.55f));
    c.Fill(Outline(Box({kW / 2, kH / 2}, {kW / 2 - 6.5f, kH / 2 - 6.5f}, 6), 0.9f), {1, 1, 1, 0.55f});
    // Drawn last, so the opaque rim covers the ends of the layers below it.
    c.Fill(Outline(face, 1.2f), WithAlpha(Shade(f.dark, 0.7f), 1));
    return c.ToImage();
}

}  // namespace

std::vector<Picture> IconPictures() {
    // These shapes are static so that the lambdas in the table can use them without a capture, and
    // so that the pointers given to Marker are still valid when a picture is drawn after this
    // function has returned.
    static const Shape check = Check(8);
    static const Shape star = Star({50, 52}, 22, 10, 5);
    static const Shape dot = Circle({50, 50}, 12);
    static const Shape checkSmall = Stroke({{31, 51}, {44, 64}, {69, 37}}, 6);
    // A small present: a box, its lid and a bow.
    static const Shape present = Union({Box({50, 60}, {15, 11}, 2), Box({50, 45}, {18, 4.5f}, 1.5f),
                                        Ring({44, 35}, 5, 2.4f), Ring({56, 35}, 5, 2.4f)});
    // Scaled about the centre of the marker to fit inside its ring: the eye at (37, 45) moves to
    // (42.85, 47.25).
    static const Shape skullSmall = [] {
        const Shape skull = Skull();
        return Scale(skull, {50, 50}, 0.55f);
    }();
    // Each entry pairs a sprite name with the function that draws it. Building the list draws
    // nothing; the work is done when an entry's function is called.
    std::vector<Picture> out = {
        {"Icon Coin", Coin},
        {"Icon HP", Hp},
        {"Icon Shield", ShieldIcon},
        {"Icon Soldier", [] { return White(Soldier()); }},
        {"Icon Vehicle", [] { return White(Tank()); }},
        {"Icon Time", [] { return White(Clock()); }},
        {"Icon Pause", [] { return White(Union(Box({35, 50}, {9, 32}, 4), Box({65, 50}, {9, 32}, 4))); }},
        {"Icon Video", [] { return White(Video()); }},
        {"Icon Lock", [] { return White(Lock()); }},
        {"Icon Piece", PieceIcon},
        {"Icon Settings", [] { return White(Gear({50, 50}, 42, 8)); }},
        {"Icon Home", [] { return White(House()); }},
        {"Icon Weapons", [] { return White(Scale(Rotate(Rifle(), {50, 50}, -18), {50, 50}, 1.04f)); }},
        {"Icon Gift", Gift},
        {"Icon Check", [] { return White(check); }},
        {"Icon Close", [] { return White(Union(Capsule({25, 25}, {75, 75}, 8), Capsule({75, 25}, {25, 75}, 8))); }},
        {"Icon Arrow", [] { return White(Union(Capsule({13, 50}, {58, 50}, 8), Grow(Polygon({{54, 25}, {86, 50}, {54, 75}}), 3))); }},
        {"Icon Boss", [] { return White(Skull()); }},
        {"Icon Mission", [] { return White(Flag()); }},
        {"UI Star Empty", StarEmpty},
        {"UI Hit Marker", HitMarkerImage},
        {"UI Click Circle", ClickCircle},
        {"Marker Level", [] { return Marker({0.96f, 0.97f, 1, 1}, {0.70f, 0.74f, 0.82f, 1}, {0.10f, 0.14f, 0.24f, 1}, &dot, {0.55f, 0.60f, 0.70f, 1}, false); }},
        {"Marker Level Done", [] { return Marker({0.55f, 0.92f, 0.50f, 1}, {0.18f, 0.62f, 0.24f, 1}, {0.04f, 0.25f, 0.08f, 1}, &checkSmall, kWhite, false); }},
        {"Marker Level Current", [] { return Marker({1, 1, 1, 1}, {0.92f, 0.90f, 0.84f, 1}, {0.35f, 0.25f, 0.10f, 1}, &star, {1.0f, 0.80f, 0.25f, 1}, true); }},
        {"Marker Reward", [] { return Marker({1.0f, 0.93f, 0.55f, 1}, {0.96f, 0.70f, 0.16f, 1}, {0.42f, 0.22f, 0.02f, 1}, &present, {0.86f, 0.16f, 0.20f, 1}, false); }},
        {"Marker Boss", [] { return Marker({1.0f, 0.45f, 0.42f, 1}, {0.78f, 0.10f, 0.14f, 1}, {0.30f, 0.02f, 0.05f, 1}, &skullSmall, kWhite, false); }},
    };
    return out;
}

std::vector<Picture> CardPictures(const std::vector<std::string>& colourNames, std::vector<std::string>& missing) {
    std::vector<Picture> out;
    for (const std::string& name : colourNames) {
        const Family* family = nullptr;
        // The search runs to the end, so the last of several equal names would win.
        for (const Family& f : kFamilies)
            if (f.name == name) family = &f;
        if (!family) {
            // The full picture name is reported, prefix included, and added to whatever `missing`
            // already holds.
            missing.push_back("Card " + name);
            continue;
        }
        // The lambda keeps a pointer into kFamilies, not a copy of the colours, and reads it when
        // the card is drawn.
        out.push_back({"Card " + name, [family] { return Card(*family); }});
    }
    return out;
}

}  // namespace gyre::sprites
