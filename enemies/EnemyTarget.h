#pragma once
// Anything the player shoots down by hit points: vehicles and missiles. A health bar shows once
// it is hit; at zero it breaks apart, is announced and, as a level target, counts as a vehicle.
// One made by a pool goes back to it when destroyed, and is whole again when taken again; its
// wreck comes from the pool too.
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

    // The wreck left at the last destruction (from its pool), while it lasts.
    platform::SceneObject* Wreck() const { return wreck_.get(); }

    float HP() const { return hp; }
    // A lower value is a hit; reaching zero destroys the target once.
    void HP(float value);
    void Destroy();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnActivate() override;

private:
    bool begun_ = false;
    platform::Ref<platform::SceneObject> wreck_;
};

}  // namespace gyre
