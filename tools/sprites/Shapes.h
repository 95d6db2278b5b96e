#pragma once
// Signed-distance shapes for the canvas (negative inside, in design units, y down) and the ways
// to combine them.
#include <vector>

#include "tools/sprites/Canvas.h"

namespace gyre::sprites {

Shape Circle(Vec2 centre, float radius);
// A rectangle of half extents `half`, its corners rounded by `radius`.
Shape Box(Vec2 centre, Vec2 half, float radius = 0);
// A line from a to b, `radius` thick on each side, with round ends.
Shape Capsule(Vec2 a, Vec2 b, float radius);
// A closed polygon (either winding).
Shape Polygon(std::vector<Vec2> points);
Shape Ring(Vec2 centre, float radius, float halfWidth);
// Part of a ring from `fromDegrees` to `toDegrees` (clockwise on screen, 0 = right), round ends.
Shape Arc(Vec2 centre, float radius, float halfWidth, float fromDegrees, float toDegrees);
// `points` tips between radii `outer` and `inner`, the first tip pointing up.
Shape Star(Vec2 centre, float outer, float inner, int points);
// A heart filling roughly the box of half size `size` about centre.
Shape Heart(Vec2 centre, float size);
// A polyline of round-ended strokes.
Shape Stroke(std::vector<Vec2> points, float radius);

Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
// Grows (positive) or shrinks the shape by `amount`.
Shape Grow(Shape s, float amount);
// The band `halfWidth` either side of the shape's edge.
Shape Outline(Shape s, float halfWidth);
Shape Move(Shape s, Vec2 offset);
// `factor` times as large about `pivot`.
Shape Scale(Shape s, Vec2 pivot, float factor);
// Turned `degrees` clockwise on screen about `pivot`.
Shape Rotate(Shape s, Vec2 pivot, float degrees);

}  // namespace gyre::sprites
