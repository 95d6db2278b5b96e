#pragma once
// Row and column layouts: place the active children one after another along an axis, with
// padding inside the rectangle, spacing between children and an alignment for what is left
// over. Children are anchored at the top left and keep their own size unless the layout
// controls it (their preferred size, optionally expanded to share the free space).
#include "platform/content/FieldVisitor.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    void Reflect(FieldVisitor& v) {
        v.Field("left", left);
        v.Field("right", right);
        v.Field("top", top);
        v.Field("bottom", bottom);
    }
};

class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0;
    TextAlignment childAlignment = TextAlignment::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    // 0: a row (left to right), 1: a column (top to bottom).
    virtual int axis() const = 0;

    void Reflect(FieldVisitor& v) override;
    // Places the children inside `self` (the canvas calls it before laying them out).
    void Arrange(RectTransform& self);
    // The size that holds every child with the padding and spacing.
    Vec2 PreferredSize(const RectTransform& self) const;
    // Lays its canvas out now, so children added this frame are placed before anything reads them.
    void Rebuild();

protected:
    void Create() override;
    void OnActivate() override;
    void OnDeactivate() override;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    int axis() const override { return 0; }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    int axis() const override { return 1; }
};

// What an element would like to be: its layout's size, else its graphic's, else its own.
Vec2 PreferredSizeOf(const RectTransform& rect);

}  // namespace platform::ui
