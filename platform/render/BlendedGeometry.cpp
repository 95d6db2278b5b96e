/*
 * Writes loose triangles, three vertices apiece and no index buffer, onto the end of the caller's
 * vector. Particles and sprites go through Quad(), while lines and world UI call Vertex()
 * directly. Positions leave here in world space, so the drawing side needs no model matrix.
 * Nothing is cleared, so a caller that wants its own range compares the vector's size before and
 * after.
 */
#include "platform/render/BlendedGeometry.h"

#include <algorithm>
#include <cstring>

#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiOverlay.h"

namespace platform {
namespace {

void Vertex(std::vector<BlendedVertex>& out, Vec3 p, Vec2 uv, std::uint32_t rgba) {
    BlendedVertex& v = out.emplace_back();
    // Copies twelve bytes, so Vec3 has to stay three packed floats.
    std::memcpy(v.position, &p, sizeof v.position);
    v.rgba = rgba;
    v.uv[0] = uv.x;
    v.uv[1] = uv.y;
}

// right and up are half extents: right (1, 0, 0) and up (0, 2, 0) make a quad 2 wide and 4 high.
// Its two triangles share corners 0 and 2.
void Quad(std::vector<BlendedVertex>& out, Vec3 centre, Vec3 right, Vec3 up, std::uint32_t rgba) {
    const Vec3 corners[4] = {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k : {0, 1, 2, 0, 2, 3}) Vertex(out, corners[k], uvs[k], rgba);
}

}  // namespace

std::uint32_t PackColor(Color c) {
    // Adding 0.5 rounds instead of truncating, so 0.5 becomes 128. Clamping first keeps a channel
    // from spilling into its neighbour.
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void BlendedGeometry::Particles(const ParticleSystem& system, Vec3 right, Vec3 up, std::vector<BlendedVertex>& out) {
    for (int i = 0; i < system.particleCount(); ++i) {
        const Particle& p = system.particle(i);
        const float half = system.SizeOf(p) * 0.5f;
        Quad(out, p.position, right * half, up * half, PackColor(system.ColorOf(p)));
    }
}

void BlendedGeometry::Line(const LineRenderer& line, Vec3 eye, std::vector<BlendedVertex>& out) {
    const std::size_t n = line.positions.size();
    if (n < 2) return;
    const std::size_t segments = line.loop ? n : n - 1;
    const std::uint32_t rgba = PackColor(line.color);
    // Each point's band edge lies across the line's direction there and across the view.
    auto side = [&](std::size_t i) {
        const Vec3 p = line.WorldPoint(i % n);
        // The ends of an open line use their one neighbour. A loop wraps, so side(n) equals
        // side(0) and the seam closes.
        const Vec3 before = line.WorldPoint(line.loop ? (i + n - 1) % n : (i == 0 ? 0 : i - 1));
        const Vec3 after = line.WorldPoint(line.loop ? (i + 1) % n : std::min(i + 1, n - 1));
        const Vec3 s = glm::cross(after - before, eye - p);
        const float length = glm::length(s);
        // Coinciding points, or a line seen end on, have no sideways direction; the band is
        // pinched to nothing there instead of dividing by almost zero.
        return length > 1e-6f ? s / length * (line.widthMultiplier * 0.5f) : Vec3{0, 0, 0};
    };
    for (std::size_t i = 0; i < segments; ++i) {
        const Vec3 a = line.WorldPoint(i), b = line.WorldPoint((i + 1) % n);
        const Vec3 sa = side(i), sb = side(i + 1);
        Vertex(out, a - sa, {0, 0}, rgba);
        Vertex(out, b - sb, {1, 0}, rgba);
        Vertex(out, b + sb, {1, 1}, rgba);
        Vertex(out, a - sa, {0, 0}, rgba);
        Vertex(out, b + sb, {1, 1}, rgba);
        Vertex(out, a + sa, {0, 1}, rgba);
    }
}

void BlendedGeometry::Sprite(const SpriteRenderer& sprite, Vec3 right, Vec3 up, std::vector<BlendedVertex>& out) {
    const Vec3 scale = sprite.transform().lossyScale();
    const Vec3 x = (sprite.billboard ? right : sprite.transform().right()) * scale.x;
    const Vec3 y = (sprite.billboard ? up : sprite.transform().up()) * scale.y;
    Quad(out, sprite.transform().position(), x * (sprite.size.x * 0.5f), y * (sprite.size.y * 0.5f), PackColor(sprite.color));
}

void BlendedGeometry::WorldUi(const UiWorldList& list, const UiDrawCommand& command, std::vector<BlendedVertex>& out) {
    const UiDrawList& draw = list.list;
    // Widened before adding, so the sum cannot wrap at 32 bits.
    if (static_cast<std::size_t>(command.firstIndex) + command.indexCount > draw.indices.size()) return;
    for (std::uint32_t k = 0; k < command.indexCount; ++k) {
        // The indices are checked before the first append, so a refused command leaves out
        // untouched.
        if (draw.indices[command.firstIndex + k] >= draw.vertices.size()) return;
    }
    // A trailing partial triangle is dropped: 8 indices give 6 vertices.
    for (std::uint32_t k = 0; k < command.indexCount - command.indexCount % 3; ++k) {
        const UiVertex& v = draw.vertices[draw.indices[command.firstIndex + k]];
        Vertex(out, Vec3(list.model * Vec4(v.position, 0.0f, 1.0f)), v.uv, v.rgba);
    }
}

}  // namespace platform
