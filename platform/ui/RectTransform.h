#pragma once
// The rectangle of a UI element: anchors in its parent's rectangle, a pivot, an anchored
// position and a size difference, as in the reference layout of the screens. The canvas lays
// every rectangle out each frame (parents first); the results below are from its last layout.
// Local coordinates have their origin at the pivot, x right, y up, in canvas units; the
// object's local scale and rotation about z apply around the pivot.
#include <glm/mat3x3.hpp>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform::ui {

class Canvas;
class Graphic;
class LayoutGroup;
class ContentSizeFitter;
class CanvasGroup;
class RectMask;

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};  // size minus the anchors' span

    void Reflect(FieldVisitor& v) override;

    // The rectangle in local coordinates (relative to the pivot), and its size.
    const UiRect& rect() const { return rect_; }
    Vec2 size() const { return rect_.size(); }
    // Sets sizeDelta so the rectangle gets this size in its current parent.
    void SetSize(Vec2 size);
    void SetSize(int axis, float size);

    const glm::mat3& localToCanvas() const { return localToCanvas_; }
    Vec2 LocalToCanvas(Vec2 local) const;
    Vec2 CanvasToLocal(Vec2 canvasPoint) const;
    // A screen pixel (origin top left, y down) as a local point; false when this rectangle has not
    // been laid out on a canvas or is flattened to nothing.
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    Vec2 LocalToScreen(Vec2 local) const;

    // From the canvas's last layout: the canvas, the product of the group alphas above, and
    // whether pointer events may reach it and controls may be used.
    Canvas* canvas() const { return canvas_; }
    float alpha() const { return alpha_; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    bool interactable() const { return interactable_; }
    // Screen clip (x, y, width, height in pixels); width 0 means none.
    Vec4 clip() const { return clip_; }

    // UI components on the same object that the canvas drives; they register themselves
    // while active.
    Graphic* graphic() const { return graphic_; }
    LayoutGroup* layoutGroup() const { return layoutGroup_; }
    ContentSizeFitter* fitter() const { return fitter_; }
    CanvasGroup* group() const { return group_; }
    RectMask* mask() const { return mask_; }

    // The parent rectangle's local rectangle and matrix in, this one's results out (the canvas calls it).
    void Place(const UiRect& parentRect, const glm::mat3& parentToCanvas);

protected:
    void OnDeactivate() override;

private:
    friend class Canvas;
    friend class Graphic;
    friend class LayoutGroup;
    friend class ContentSizeFitter;
    friend class CanvasGroup;
    friend class RectMask;

    UiRect rect_;
    Vec2 parentSize_{0, 0};
    glm::mat3 localToCanvas_{1.0f};
    glm::mat3 canvasToLocal_{1.0f};
    Canvas* canvas_ = nullptr;
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
    Vec4 clip_{0, 0, 0, 0};
    Graphic* graphic_ = nullptr;
    LayoutGroup* layoutGroup_ = nullptr;
    ContentSizeFitter* fitter_ = nullptr;
    CanvasGroup* group_ = nullptr;
    RectMask* mask_ = nullptr;
};

// The rectangle on the object of `component`, added when missing (UI parts call this at creation).
RectTransform& RequireRect(Component& component);

}  // namespace platform::ui
