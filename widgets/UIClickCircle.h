#pragma once
// The touch ring: pops in where the player touched.
#include "platform/scene/Component.h"
#include "tween/TweenAlpha.h"
#include "tween/TweenScale.h"

namespace gyre {

class UIClickCircle : public platform::Component {
public:
    platform::Ref<TweenAlpha> tweenAlpha;
    platform::Ref<TweenScale> tweenScale;

    void Show();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
};

}  // namespace gyre
