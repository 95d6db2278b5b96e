/*
 * Turns an element's local geometry into the vertices, indices and draw commands of a UiDrawList.
 * Begin has to run before an element's shapes, because it sets the matrix, alpha and clip that the
 * later calls use. The quads go through Vertex or ScreenVertex for their corners and then through
 * Triangle, which decides whether the last command can grow.
 */
#include "platform/ui/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

// Red lands in the lowest byte and alpha in the highest. Channels are clamped before rounding: a
// colour alpha of 0.5 under a group alpha of 0.5 gives 0.25 * 255 = 63.75, stored as 64.
std::uint32_t PackColor(const Color& c, float alpha) {
    const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a * alpha) << 24);
}

DrawContext::DrawContext(UiDrawList& list, const Canvas& canvas) : list_(list), canvas_(canvas) {}

void DrawContext::Begin(const RectTransform& rect) {
    const float s = canvas_.scaleFactor();
    const float h = canvas_.screenSize().y;
    // Canvas units (y up) to screen pixels (y down).
    const glm::mat3 canvasToScreen{glm::vec3(s, 0, 0), glm::vec3(0, -s, 0), glm::vec3(0, h, 1)};
    // With a scale of 2 and a screen 1080 high, canvas point (10, 20) becomes pixel (20, 1040).
    toScreen_ = canvasToScreen * rect.localToCanvas();
    alpha_ = rect.alpha();
    clip_ = rect.clip();
    const Vec2 xAxis{toScreen_[0].x, toScreen_[0].y};
    const Vec2 yAxis{toScreen_[1].x, toScreen_[1].y};
    // Square root of the area scale, so axes scaled by 2 and 8 give 4. The y flip makes the
    // determinant negative, hence the fabs.
    pixelsPerUnit_ = std::sqrt(std::fabs(xAxis.x * yAxis.y - xAxis.y * yAxis.x));
    axisAligned_ = std::fabs(xAxis.y) < 1e-4f && std::fabs(yAxis.x) < 1e-4f;
}

Vec2 DrawContext::ToScreen(Vec2 local) const {
    const glm::vec3 p = toScreen_ * glm::vec3(local, 1.0f);
    return {p.x, p.y};
}

std::uint32_t DrawContext::Vertex(Vec2 local, Vec2 uv, std::uint32_t rgba) { return ScreenVertex(ToScreen(local), uv, rgba); }

std::uint32_t DrawContext::ScreenVertex(Vec2 screen, Vec2 uv, std::uint32_t rgba) {
    list_.vertices.push_back(UiVertex{screen, uv, rgba});
    return static_cast<std::uint32_t>(list_.vertices.size() - 1);
}

void DrawContext::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const platform::Image* texture) {
    std::vector<UiDrawCommand>& commands = list_.commands;
    // Only the last command is compared, which keeps the drawing order: textures A, B, A make
    // three commands.
    if (commands.empty() || commands.back().texture != texture || commands.back().clip != clip_) {
        commands.push_back(UiDrawCommand{texture, static_cast<std::uint32_t>(list_.indices.size()), 0, clip_});
    }
    list_.indices.push_back(a);
    list_.indices.push_back(b);
    list_.indices.push_back(c);
    commands.back().indexCount += 3;
}

void DrawContext::Quad(Vec2 min, Vec2 max, Vec2 uvTopLeft, Vec2 uvBottomRight, std::uint32_t rgba,
                       const platform::Image* texture) {
    // Local y runs up but v runs down the image, so the lower corners take the v of uvBottomRight.
    const std::uint32_t bl = Vertex(min, {uvTopLeft.x, uvBottomRight.y}, rgba);
    const std::uint32_t br = Vertex({max.x, min.y}, uvBottomRight, rgba);
    const std::uint32_t tr = Vertex(max, {uvBottomRight.x, uvTopLeft.y}, rgba);
    const std::uint32_t tl = Vertex({min.x, max.y}, uvTopLeft, rgba);
    Triangle(bl, br, tr, texture);
    Triangle(bl, tr, tl, texture);
}

void DrawContext::ScreenQuad(Vec2 topLeft, Vec2 bottomRight, Vec2 uvTopLeft, Vec2 uvBottomRight, std::uint32_t rgba,
                             const platform::Image* texture) {
    const std::uint32_t tl = ScreenVertex(topLeft, uvTopLeft, rgba);
    const std::uint32_t tr = ScreenVertex({bottomRight.x, topLeft.y}, {uvBottomRight.x, uvTopLeft.y}, rgba);
    const std::uint32_t br = ScreenVertex(bottomRight, uvBottomRight, rgba);
    const std::uint32_t bl = ScreenVertex({topLeft.x, bottomRight.y}, {uvTopLeft.x, uvBottomRight.y}, rgba);
    Triangle(tl, tr, br, texture);
    Triangle(tl, br, bl, texture);
}

}  // namespace platform::ui
