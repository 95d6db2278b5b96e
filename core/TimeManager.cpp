/*
 * Once StartBulletTime arms it, each Update sets the world's time scale from the curve until the
 * interval has passed. Progress counts unscaled time, so the slowdown does not lengthen itself.
 */
#include "core/TimeManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<TimeManager>("TimeManager").Method("StartBulletTime", &TimeManager::StartBulletTime);
}

void TimeManager::Reflect(platform::FieldVisitor& v) {
    v.Field("bulletTimeCurve", bulletTimeCurve);
    v.Field("bulletTimeInterval", bulletTimeInterval);
    v.Field("ppvBulletTime", ppvBulletTime);
}

void TimeManager::Create() { instance = this; }

void TimeManager::TimeScale(float value) {
    timeScale = value;
    world().time().timeScale(value);
}

void TimeManager::StartBulletTime() {
    inBulletTime = true;
    bulletTimeTimer = 0;
}

void TimeManager::Update() {
    if (!inBulletTime) return;
    bulletTimeTimer += world().time().unscaledDeltaTime();
    // Tested before the curve is read, so the scale ends at 1 whatever the curve's last value, and
    // an interval of 0 never reaches the division.
    if (bulletTimeTimer >= bulletTimeInterval) {
        TimeScale(1);
        inBulletTime = false;
        if (ppvBulletTime) ppvBulletTime->weight = 0;
        return;
    }
    const float v = bulletTimeCurve.Evaluate(bulletTimeTimer / bulletTimeInterval);
    TimeScale(v);
    if (ppvBulletTime) ppvBulletTime->weight = 1 - v;
}

}  // namespace gyre
