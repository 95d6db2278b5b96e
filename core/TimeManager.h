#pragma once
// Slow motion at the end of a won level: the time scale follows a curve over real time and
// comes back to exactly 1.
#include "platform/math/Curve.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/scene/Component.h"

namespace gyre {

class TimeManager : public platform::Component {
public:
    static inline platform::Ref<TimeManager> instance;

    platform::Curve bulletTimeCurve;           // time scale over progress 0..1
    float bulletTimeInterval = 1;              // real seconds
    platform::Ref<platform::PostProcessVolume> ppvBulletTime;  // optional
    bool inBulletTime = false;
    float bulletTimeTimer = 0;
    float timeScale = 1;

    float TimeScale() const { return timeScale; }
    void TimeScale(float value);
    void StartBulletTime();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Update() override;
};

}  // namespace gyre
