#pragma once
// A screen-space canvas: the root of a UI tree, scaled from its reference resolution to the
// screen (matching the width, the height or a blend of both), laid out each frame and handed
// to the renderer as triangles. Canvas space has its origin at the bottom left, y up, in
// canvas units; the canvas object's own rectangle covers it with its pivot in the middle.
// A canvas below another one is a root of its own (the outer one skips its subtree).
#include <functional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/UiOverlay.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform {
class Camera;
}

namespace platform::ui {

class Canvas : public Component, public UiSource {
public:
    Vec2 referenceResolution{1920, 1080};
    // 0 scales with the width, 1 with the height, between them a blend (in log space).
    float matchWidthOrHeight = 0;
    int sortOrder = 0;

    void Reflect(FieldVisitor& v) override;

    float scaleFactor() const { return scale_; }
    Vec2 screenSize() const { return screen_; }
    Vec2 canvasSize() const { return screen_ / scale_; }
    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);

    Vec2 ScreenToCanvas(Vec2 screen) const { return {screen.x / scale_, (screen_.y - screen.y) / scale_}; }
    Vec2 CanvasToScreen(Vec2 canvasPoint) const { return {canvasPoint.x * scale_, screen_.y - canvasPoint.y * scale_}; }

    // Lays out every active rectangle for a screen of this many pixels; the pointer events and
    // the drawing both start with it. ForceLayout repeats it for the last screen size.
    void Layout(Vec2 screenSize);
    void ForceLayout() { Layout(screen_); }
    // Laid-out rectangles in drawing order (back to front).
    const std::vector<RectTransform*>& elements() const { return elements_; }
    // The frontmost rectangle under a screen point whose graphic takes pointer events, or nullptr.
    RectTransform* Raycast(Vec2 screen) const;

    // A point of the canvas rectangle (origin in its middle) for a viewport point (0..1, y up).
    Vec2 ViewportToCanvasPoint(Vec2 viewport) const;
    // The same for a world position, through a camera's view-projection matrix or its own
    // world-to-viewport mapping. Depth is ignored: points behind the camera are not special.
    Vec2 WorldToCanvasPoint(Vec3 world, const Mat4& viewProjection) const;
    Vec2 WorldToCanvasPoint(Vec3 world, const std::function<Vec3(Vec3)>& worldToViewport) const;
    Vec2 WorldToCanvasPoint(Vec3 world, const Camera& camera) const;

    int UiSortOrder() const override { return sortOrder; }
    void BuildUi(UiFrame& frame, Vec2 screenSize) override;

protected:
    void Create() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    struct Inherited {
        float alpha = 1;
        bool blocks = true;
        bool interactable = true;
        Vec4 clip{0, 0, 0, 0};
    };
    void Fit(RectTransform& rect);
    void FitChildren(SceneObject& object);
    void Visit(RectTransform& rect, Inherited state);
    void VisitChildren(SceneObject& object, RectTransform& parent, const Inherited& state);

    Vec2 screen_{1920, 1080};
    float scale_ = 1;
    std::vector<RectTransform*> elements_;
    bool registered_ = false;
};

}  // namespace platform::ui
