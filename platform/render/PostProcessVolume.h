#pragma once
// A screen-wide colour grade whose strength is `weight` (0: no effect, 1: full): a colour
// filter, saturation and contrast (1 leaves them as they are) and a vignette darkening the
// corners. Active volumes apply one after the other in activation order.
#include "platform/content/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {

struct ColorGrade {
    Color filter{1, 1, 1, 1};
    float saturation = 1;
    float contrast = 1;
    float vignette = 0;  // 0..1

    // `weight` of the way from no change to `settings`, applied after `this`.
    void Blend(const ColorGrade& settings, float weight);
};

class PostProcessVolume : public Component {
public:
    float weight = 1;
    ColorGrade settings;

    void Reflect(FieldVisitor& v) override;

    // What every active volume of the world adds up to.
    static ColorGrade Combined(World& world);

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace platform
