/*
 * Builds distance functions as closures. The basic shapes measure a point directly, while the
 * combining ones keep other shapes by value and call them, changing either the point on its way in
 * or the distance on its way out. Nothing is measured until a finished shape is called, so a
 * nested shape runs its whole tree for each point. Angles are taken in degrees and turn clockwise,
 * because y runs down.
 */
#include "tools/sprites/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gyre::sprites {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // The clamp keeps the nearest point on the segment: for a (0,0), b (10,0) and p (12,0), t is
    // cut from 1.2 to 1 and the distance is 2. The 1e-9 floor avoids dividing by zero when a
    // equals b, where the result is the distance to a.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

Vec2 OnCircle(Vec2 centre, float radius, float degrees) {
    return centre + radius * Vec2{std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)};
}

}  // namespace

Shape Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

Shape Box(Vec2 centre, Vec2 half, float radius) {
    return [=](Vec2 p) {
        // The box is shrunk by the radius, measured, then grown back, which rounds the corners.
        // With half (5,3), radius 1 and p at the centre, q is (-4,-2) and the result is -2 - 1 =
        // -3, the distance to the nearer sides.
        const Vec2 q = glm::abs(p - centre) - half + Vec2{radius, radius};
        return glm::length(glm::max(q, Vec2{0, 0})) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) { return SegmentDistance(p, a, b) - radius; };
}

Shape Polygon(std::vector<Vec2> points) {
    return [points = std::move(points)](Vec2 p) {
        float best = 1e9f;
        bool inside = false;
        // j starts at the last point, so the closing edge is measured too.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 a = points[j], b = points[i];
            best = std::min(best, SegmentDistance(p, a, b));
            // Each edge crossed to the right of p flips `inside`. The first test skips level edges
            // before the division by b.y - a.y, and counts a corner shared by two edges
            // consistently.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
        }
        return inside ? -best : best;
    };
}

Shape Ring(Vec2 centre, float radius, float halfWidth) {
    return [=](Vec2 p) { return std::abs(glm::length(p - centre) - radius) - halfWidth; };
}

Shape Arc(Vec2 centre, float radius, float halfWidth, float fromDegrees, float toDegrees) {
    const Vec2 a = OnCircle(centre, radius, fromDegrees), b = OnCircle(centre, radius, toDegrees);
    // The angle is brought into the turn starting at fromDegrees, so an arc from 150 to 210 finds
    // a point at -170 as 190. Past the end, the nearer end point gives the round cap.
    return [=](Vec2 p) {
        const Vec2 d = p - centre;
        float angle = std::atan2(d.y, d.x) / kDegrees;
        while (angle < fromDegrees) angle += 360;
        while (angle >= fromDegrees + 360) angle -= 360;
        if (angle <= toDegrees) return std::abs(glm::length(d) - radius) - halfWidth;
        return std::min(glm::length(p - a), glm::length(p - b)) - halfWidth;
    };
}

Shape Star(Vec2 centre, float outer, float inner, int points) {
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Five points give steps of 36 degrees, outer at -90 (up), inner at -54, and so on.
        const float degrees = -90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points);
        corners.push_back(OnCircle(centre, i % 2 ? inner : outer, degrees));
    }
    return Polygon(std::move(corners));
}

Shape Heart(Vec2 centre, float size) {
    // A square standing on its corner with a round lobe on each upper side.
    const float half = size * 0.56f;
    const Vec2 square = centre + Vec2{0, size * 0.16f};
    const float lobe = half * 0.5f;  // the middle of an upper side
    const Vec2 left = square + Vec2{-lobe, -lobe}, right = square + Vec2{lobe, -lobe};
    // Half the square's side; turned 45 degrees, its corners lie `half` from its middle, so each
    // lobe spans one upper side exactly.
    const float side = half * 1.4142f / 2;
    return Union({Rotate(Box(square, {side, side}), square, 45), Circle(left, side), Circle(right, side)});
}

Shape Stroke(std::vector<Vec2> points, float radius) {
    return [points = std::move(points), radius](Vec2 p) {
        float best = 1e9f;
        for (std::size_t i = 1; i < points.size(); ++i) best = std::min(best, SegmentDistance(p, points[i - 1], points[i]));
        return best - radius;
    };
}

Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

// An empty list gives 1e9 everywhere, which is outside.
Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Vec2 p) {
        float best = 1e9f;
        for (const Shape& s : shapes) best = std::min(best, s(p));
        return best;
    };
}

// Negating `cut` swaps its inside and outside, so max keeps only points in `from` and out of
// `cut`.
Shape Subtract(Shape from, Shape cut) {
    return [from = std::move(from), cut = std::move(cut)](Vec2 p) { return std::max(from(p), -cut(p)); };
}

Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape Grow(Shape s, float amount) {
    return [s = std::move(s), amount](Vec2 p) { return s(p) - amount; };
}

Shape Outline(Shape s, float halfWidth) {
    return [s = std::move(s), halfWidth](Vec2 p) { return std::abs(s(p)) - halfWidth; };
}

Shape Move(Shape s, Vec2 offset) {
    return [s = std::move(s), offset](Vec2 p) { return s(p - offset); };
}

Shape Scale(Shape s, Vec2 pivot, float factor) {
    // The point is taken back to the unscaled shape, and the answer is multiplied so it stays a
    // true distance. The factor must be above zero.
    return [=, s = std::move(s)](Vec2 p) { return s(pivot + (p - pivot) / factor) * factor; };
}

Shape Rotate(Shape s, Vec2 pivot, float degrees) {
    // Turning the shape one way is done by turning the point the other way, hence the minus; both
    // values are worked out once, not per point.
    const float c = std::cos(-degrees * kDegrees), n = std::sin(-degrees * kDegrees);
    return [=, s = std::move(s)](Vec2 p) {
        const Vec2 d = p - pivot;
        return s(pivot + Vec2{d.x * c - d.y * n, d.x * n + d.y * c});
    };
}

}  // namespace gyre::sprites
