#pragma once
// A hit marker: four corner pieces that fly apart from the hit point while the marker fades.
#include "platform/scene/Component.h"
#include "tween/TweenAlpha.h"
#include "tween/TweenPosition.h"

namespace gyre {

class UIHitMarker : public platform::Component {
public:
    platform::Ref<TweenPosition> tl;
    platform::Ref<TweenPosition> tr;
    platform::Ref<TweenPosition> bl;
    platform::Ref<TweenPosition> br;
    platform::Ref<TweenAlpha> tweenAlpha;  // on the marker itself, found at creation

    void In();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
};

}  // namespace gyre
