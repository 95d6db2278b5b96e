/*
 * Lays out, draws and hit-tests the rectangles under one canvas. Layout sizes the root from the
 * screen, runs the size fitters, then walks down the tree, placing rectangles and passing on
 * alpha, clip and group flags. That walk fills elements_ with parents before their children;
 * BuildUi draws the list from front to back, and Raycast searches it from the end, so what is
 * drawn last is hit first. Both tree walks skip inactive objects and nested canvases, along with
 * everything below them.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiEvents.h"

namespace platform::ui {
namespace {
const auto registered = ComponentType<Canvas>("Canvas");

// Clips are x, y, width and height, and a width of 0 or less means no clip, so the other one is
// returned. For example, (0, 0, 100, 100) and (50, 50, 100, 100) give (50, 50, 50, 50).
Vec4 Intersect(Vec4 a, Vec4 b) {
    if (a.z <= 0) return b;
    if (b.z <= 0) return a;
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    // An empty clip still clips everything: keep a tiny positive width off screen.
    if (x1 <= x0 || y1 <= y0) return {-10, -10, 1e-3f, 1e-3f};
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void Canvas::Reflect(FieldVisitor& v) {
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("sortOrder", sortOrder);
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    // The logarithms below need positive ratios, so an unusable size gives a scale of 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blends the two ratios as powers of two. A 1600x1200 screen on an 800x1200 reference has logs
    // 1 and 0: match 0 gives 2, match 1 gives 1 and 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

void Canvas::Create() { RequireRect(*this); }

void Canvas::OnActivate() {
    world().Service<UiOverlay>().Add(*this);
    world().Service<UiEvents>().Add(*this);
    screen_ = world().Service<UiEvents>().screenSize();
    registered_ = true;
}

void Canvas::OnDeactivate() {
    // Makes a repeated call, or one without a prior OnActivate, do nothing.
    if (!registered_) return;
    registered_ = false;
    if (UiOverlay* overlay = world().FindService<UiOverlay>()) overlay->Remove(*this);
    if (UiEvents* events = world().FindService<UiEvents>()) events->Remove(*this);
}

void Canvas::Layout(Vec2 screenSize) {
    // A size with a zero or negative side is ignored and the previous screen size stays in use.
    if (screenSize.x > 0 && screenSize.y > 0) screen_ = screenSize;
    scale_ = ScaleFactorFor(screen_, referenceResolution, matchWidthOrHeight);
    RectTransform& root = RequireRect(*this);
    const Vec2 size = canvasSize();
    // The canvas rectangle spans the whole screen whatever its own fields say.
    root.parentSize_ = size;
    root.rect_ = UiRect{-root.pivot.x * size.x, -root.pivot.y * size.y, size.x, size.y};
    root.localToCanvas_ = glm::mat3(1.0f);
    // Moves the rectangle's lower corner to the canvas origin. At pivot 0.5 and size 800x600 the
    // rectangle starts at (-400, -300), and adding (400, 300) gives (0, 0).
    root.localToCanvas_[2] = glm::vec3(root.pivot * size, 1.0f);
    root.canvasToLocal_ = glm::inverse(root.localToCanvas_);
    FitChildren(object());
    // The list holds plain pointers to the rectangles, so it is rebuilt on each layout.
    elements_.clear();
    Visit(root, Inherited{});
}

// Size fitting goes from the leaves up, so a parent fits around children that already fit.
void Canvas::FitChildren(SceneObject& object) {
    for (Transform* child : object.transform().children()) {
        SceneObject& o = child->object();
        if (!o.activeInHierarchy() || o.Get<Canvas>()) continue;
        if (RectTransform* rect = o.Get<RectTransform>()) {
            Fit(*rect);
        } else {
            FitChildren(o);
        }
    }
}

void Canvas::Fit(RectTransform& rect) {
    FitChildren(rect.object());
    if (rect.fitter_) rect.fitter_->Fit(rect);
}

// The state is passed by value, so a group or mask affects this branch and not its siblings. A
// group alpha of 0.5 under another 0.5 gives 0.25, or 0.5 if it ignores its parents.
void Canvas::Visit(RectTransform& rect, Inherited state) {
    if (CanvasGroup* group = rect.group_) {
        state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
        state.blocks = (group->ignoreParentGroups || state.blocks) && group->blocksRaycasts;
        state.interactable = (group->ignoreParentGroups || state.interactable) && group->interactable;
    }
    rect.canvas_ = this;
    rect.alpha_ = state.alpha;
    rect.blocksRaycasts_ = state.blocks;
    rect.interactable_ = state.interactable;
    rect.clip_ = state.clip;
    elements_.push_back(&rect);
    // Runs before VisitChildren places the children, so what the layout group sets on them counts
    // in the same pass.
    if (rect.layoutGroup_) rect.layoutGroup_->Arrange(rect);
    if (rect.mask_) {
        const Vec2 a = rect.LocalToScreen(rect.rect_.min()), b = rect.LocalToScreen(rect.rect_.max());
        const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        // Changed only after rect.clip_ was stored, so a mask clips its descendants but not its
        // own element.
        state.clip = Intersect(state.clip, Vec4(lo, hi - lo));
    }
    VisitChildren(rect.object(), rect, state);
}

void Canvas::VisitChildren(SceneObject& object, RectTransform& parent, const Inherited& state) {
    for (Transform* child : object.transform().children()) {
        SceneObject& o = child->object();
        if (!o.activeInHierarchy() || o.Get<Canvas>()) continue;
        if (RectTransform* rect = o.Get<RectTransform>()) {
            // Has to come before Visit, which uses this rectangle for the mask and for placing the
            // next level.
            rect->Place(parent.rect_, parent.localToCanvas_);
            Visit(*rect, state);
        } else {
            VisitChildren(o, parent, state);  // a plain object passes its parent's rectangle on
        }
    }
}

// Answers from the latest layout. Alpha is not consulted, so a fully transparent element can still
// take the hit; only its graphic, its flags, the clip and its shape decide.
RectTransform* Canvas::Raycast(Vec2 screen) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        RectTransform* rect = *it;
        const Graphic* graphic = rect->graphic_;
        if (!graphic || !graphic->raycastTarget || !rect->blocksRaycasts_) continue;
        const Vec4 clip = rect->clip_;
        if (clip.z > 0 && (screen.x < clip.x || screen.y < clip.y || screen.x > clip.x + clip.z || screen.y > clip.y + clip.w)) {
            continue;
        }
        if (rect->ContainsScreenPoint(screen)) return rect;
    }
    return nullptr;
}

Vec2 Canvas::ViewportToCanvasPoint(Vec2 viewport) const {
    const Vec2 size = canvasSize();
    // Viewport 0..1 becomes canvas units measured from the centre: on an 800x600 canvas, (0.75,
    // 0.5) gives (200, 0).
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

Vec2 Canvas::WorldToCanvasPoint(Vec3 world, const Mat4& viewProjection) const {
    const Vec4 clip = viewProjection * Vec4(world, 1.0f);
    // A w close to 0 is replaced to keep the division finite. The line below then maps -1..1 to
    // the viewport's 0..1.
    const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return ViewportToCanvasPoint({clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f});
}

Vec2 Canvas::WorldToCanvasPoint(Vec3 world, const std::function<Vec3(Vec3)>& worldToViewport) const {
    const Vec3 viewport = worldToViewport(world);
    return ViewportToCanvasPoint({viewport.x, viewport.y});
}

Vec2 Canvas::WorldToCanvasPoint(Vec3 world, const Camera& camera) const {
    const Vec3 viewport = camera.WorldToViewportPoint(world);
    return ViewportToCanvasPoint({viewport.x, viewport.y});
}

void Canvas::BuildUi(UiFrame& frame, Vec2 screenSize) {
    // Must come first, since it fills elements_ and the alpha values read below.
    Layout(screenSize);
    DrawContext context(frame.screen(), *this);
    for (RectTransform* rect : elements_) {
        Graphic* graphic = rect->graphic_;
        if (!graphic || rect->alpha_ <= 0) continue;
        context.Begin(*rect);
        graphic->Populate(context, *rect);
    }
}

}  // namespace platform::ui
