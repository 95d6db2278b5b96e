#pragma once
// Anything the player shoots down by hit points: vehicles and missiles. A health bar shows once
// it is hit; at zero it breaks apart, is announced and, as a level target, counts as a vehicle.
#include <string>

#include "audio/AudioData.h"
#include "platform/content/Event.h"
#include "platform/content/NamedRef.h"
#include "platform/content/Record.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace gyre {

class UIHealthBar;

class EnemyTarget : public platform::Component {
public:
    float maxHp = 100;
    platform::TemplateRef debrisPrefab;
    std::string type = "vehicle";  // the message key is type + "_destroyed"
    platform::Vec3 hpOffset{0, 3, 0};
    float hpWidth = 1;
    bool countedAsLevelTarget = true;
    platform::RecordRef<AudioData> audioHit;
    platform::RecordRef<AudioData> audioExplode;
    platform::Event onDestroyed;
    bool destroyed = false;
    float hp = 0;
    platform::Ref<UIHealthBar> uiHealthBar;  // owned by the screen; none without one

    float HP() const { return hp; }
    // A lower value is a hit; reaching zero destroys the target once.
    void HP(float value);
    void Destroy();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
};

}  // namespace gyre
