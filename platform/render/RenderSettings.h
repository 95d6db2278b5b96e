#pragma once
// A scene's look: the sky gradient, the ambient light from sky and ground, and distance fog.
// The first active one counts; a scene without one gets these defaults.
#include "platform/content/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {

struct Environment {
    Color skyTop{0.36f, 0.56f, 0.85f, 1};
    Color skyHorizon{0.98f, 0.80f, 0.60f, 1};
    Color skyBottom{0.85f, 0.66f, 0.50f, 1};
    Color ambientSky{0.55f, 0.58f, 0.70f, 1};
    Color ambientGround{0.45f, 0.36f, 0.30f, 1};
    bool fog = true;
    Color fogColor{0.95f, 0.80f, 0.66f, 1};
    float fogStart = 40;
    float fogEnd = 160;

    void Reflect(FieldVisitor& v);
};

class RenderSettings : public Component {
public:
    Environment environment;

    void Reflect(FieldVisitor& v) override { environment.Reflect(v); }

    // The world's current environment (defaults when no component is active).
    static const Environment& Of(World& world);

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace platform
