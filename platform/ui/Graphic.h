#pragma once
// Base of the drawn UI elements (images, text labels): a colour, whether it takes pointer
// events, and a tint that colour transitions of controls multiply in.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

class DrawContext;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    Color tint{1, 1, 1, 1};  // run-time, set by controls

    void Reflect(FieldVisitor& v) override;

    Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
    RectTransform& rectTransform() const { return *rect_; }

    // Appends this element's triangles; the context has been set to its rectangle.
    virtual void Populate(DrawContext& context, const RectTransform& rect) = 0;
    // The size the content would like (size fitting and layouts use it), in canvas units.
    virtual Vec2 PreferredSize(const RectTransform& rect) const { return rect.size(); }

protected:
    void Create() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace platform::ui
