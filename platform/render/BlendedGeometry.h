#pragma once
// Turns what is drawn blended without a mesh of its own into triangles for one camera:
// particles and billboards facing it, line bands turned towards it, world-space UI lists.
// Appends to a buffer that is kept from frame to frame, so a warm frame allocates nothing.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
struct UiDrawCommand;
struct UiWorldList;

struct BlendedVertex {
    float position[3];
    std::uint32_t rgba;  // r in the lowest byte
    float uv[2];
};

// 8 bits a channel, r in the lowest byte.
std::uint32_t PackColor(Color c);

class BlendedGeometry {
public:
    // `right` and `up` are the camera's axes; `eye` its position.
    static void Particles(const ParticleSystem& system, Vec3 right, Vec3 up, std::vector<BlendedVertex>& out);
    static void Line(const LineRenderer& line, Vec3 eye, std::vector<BlendedVertex>& out);
    static void Sprite(const SpriteRenderer& sprite, Vec3 right, Vec3 up, std::vector<BlendedVertex>& out);
    // A command whose indices run past its list is left out whole.
    static void WorldUi(const UiWorldList& list, const UiDrawCommand& command, std::vector<BlendedVertex>& out);
};

}  // namespace platform
