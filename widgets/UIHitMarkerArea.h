#pragma once
// The layer of hit markers: a marker where a shot hurt or killed something, at most one per
// `minInterval`. Markers whose fade has ended are used again.
#include <vector>

#include "platform/content/NamedRef.h"
#include "platform/scene/Component.h"
#include "widgets/UIHitMarker.h"

namespace gyre {

class UIHitMarkerArea : public platform::Component {
public:
    platform::TemplateRef hitHintPrefab;  // carries a UIHitMarker
    float minInterval = 0.1f;
    float intervalTimer = 0;

    // A marker at a world position, unless the last one came less than `minInterval` ago.
    void Add(platform::Vec3 worldPos);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    UIHitMarker* TakeMarker();
    std::vector<platform::Ref<UIHitMarker>> markers_;
};

}  // namespace gyre
