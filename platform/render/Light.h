#pragma once
// A light: the directional sun (shining along its object's forward axis) or a point light with
// a range. The renderer uses the first active sun and up to eight point lights.
#include "platform/content/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {

enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
    static constexpr std::array<EnumEntry, 2> entries{{{"Directional", 0}, {"Point", 1}}};
};

class Light : public Component {
public:
    LightType type = LightType::Directional;  // "lightType" in content ("type" names the component)
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;  // point lights: no light beyond this distance

    void Reflect(FieldVisitor& v) override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace platform
