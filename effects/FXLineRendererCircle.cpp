/*
 * Spreads a chosen number of points evenly around a circle in the local XZ plane and hands them to
 * a line renderer as a closed loop. Activation sets the loop and local-space modes before the
 * first draw, and each setter stores its value and redraws the whole ring.
 */
#include "effects/FXLineRendererCircle.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<FXLineRendererCircle>("FXLineRendererCircle")
                            .Method("VertexCount", static_cast<void (FXLineRendererCircle::*)(int)>(&FXLineRendererCircle::VertexCount))
                            .Method("LineWitdh", static_cast<void (FXLineRendererCircle::*)(float)>(&FXLineRendererCircle::LineWitdh))
                            .Method("Radius", static_cast<void (FXLineRendererCircle::*)(float)>(&FXLineRendererCircle::Radius));
}

platform::LineRenderer* FXLineRendererCircle::Line() {
    // A renderer already assigned wins; otherwise the lookup on this object is repeated until it
    // finds one, then kept.
    if (!lineRenderer) lineRenderer = platform::Ref<platform::LineRenderer>(Get<platform::LineRenderer>());
    return lineRenderer.get();
}

void FXLineRendererCircle::OnActivate() {
    if (platform::LineRenderer* line = Line()) {
        line->loop = true;
        line->useWorldSpace = false;
    }
    Redraw();
}

void FXLineRendererCircle::VertexCount(int value) {
    vertexCount = value;
    Redraw();
}

void FXLineRendererCircle::LineWitdh(float value) {
    lineWidth = value;
    Redraw();
}

void FXLineRendererCircle::Radius(float value) {
    radius = value;
    Redraw();
}

void FXLineRendererCircle::Redraw() {
    platform::LineRenderer* line = Line();
    if (!line) return;
    line->widthMultiplier = lineWidth;
    line->positionCount(vertexCount);
    // The last point stops one step short of the first, and loop closes the gap: 40 points lie 9
    // degrees apart, the last at 351.
    const float step = 2 * platform::kPi / static_cast<float>(vertexCount);
    float angle = 0;  // summed step by step in single precision
    for (int i = 0; i < vertexCount; ++i) {
        line->SetPosition(i, platform::Vec3{radius * std::cos(angle), 0, radius * std::sin(angle)});
        angle += step;
    }
}

void FXLineRendererCircle::Reflect(platform::FieldVisitor& v) {
    v.Field("vertexCount", vertexCount);
    v.Field("lineWidth", lineWidth);
    v.Field("radius", radius);
    v.Field("lineRenderer", lineRenderer);
}

}  // namespace gyre
