#pragma once
// Appends one element's triangles to the screen list: local points through the element's
// matrix to screen pixels, colours times the group alpha, runs of the same texture and clip
// merged into one draw command.
#include <cstdint>

#include <glm/mat3x3.hpp>

#include "platform/math/Math.h"
#include "platform/render/UiOverlay.h"

namespace platform::ui {

class Canvas;
class RectTransform;

std::uint32_t PackColor(const Color& c, float alpha = 1);

class DrawContext {
public:
    DrawContext(UiDrawList& list, const Canvas& canvas);

    void Begin(const RectTransform& rect);
    const Canvas& canvas() const { return canvas_; }
    float alpha() const { return alpha_; }
    // Screen pixels per local unit of the current element (its scale times the canvas scale).
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Whether the current element maps to the screen without rotation (text snaps to pixels then).
    bool axisAligned() const { return axisAligned_; }

    std::uint32_t Pack(const Color& c) const { return PackColor(c, alpha_); }
    Vec2 ToScreen(Vec2 local) const;

    std::uint32_t Vertex(Vec2 local, Vec2 uv, std::uint32_t rgba);
    std::uint32_t ScreenVertex(Vec2 screen, Vec2 uv, std::uint32_t rgba);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const platform::Image* texture);
    // A local rectangle; uv corners in image space (top left, bottom right).
    void Quad(Vec2 min, Vec2 max, Vec2 uvTopLeft, Vec2 uvBottomRight, std::uint32_t rgba, const platform::Image* texture);
    // A rectangle given in screen pixels (top left, bottom right).
    void ScreenQuad(Vec2 topLeft, Vec2 bottomRight, Vec2 uvTopLeft, Vec2 uvBottomRight, std::uint32_t rgba,
                    const platform::Image* texture);

private:
    UiDrawList& list_;
    const Canvas& canvas_;
    glm::mat3 toScreen_{1.0f};
    float alpha_ = 1;
    float pixelsPerUnit_ = 1;
    bool axisAligned_ = true;
    Vec4 clip_{0, 0, 0, 0};
};

}  // namespace platform::ui
