#pragma once
// A text label in the 3D scene: laid out in the object's x-y plane (x right, y up) at a font
// size in world units, aligned about the object's origin, drawn blended with the transparent
// objects through the renderer's world-space lists.
#include <string>

#include "platform/math/Math.h"
#include "platform/render/UiOverlay.h"
#include "platform/scene/Component.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {

class Text3D : public Component, public UiSource {
public:
    std::string text;
    float fontSize = 1;   // world units per em
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::MiddleCenter;
    float width = 0;      // wrap width in world units; 0: one line per line break
    int pixelSize = 64;   // raster size of the glyphs

    void Reflect(FieldVisitor& v) override;
    void BuildUi(UiFrame& frame, Vec2 screenSize) override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    TextLayout layout_;
    bool registered_ = false;
};

}  // namespace platform::ui
