#pragma once
// The player's aircraft: its muzzles, start height, and what enemy fire reaching it does.
#include "audio/AudioData.h"
#include "platform/content/Record.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Component.h"

namespace gyre {

class Patroller : public platform::Component {
public:
    platform::Ref<platform::VirtualCamera> vcam;
    platform::Ref<platform::SceneObject> muzzle;   // centre
    platform::Ref<platform::SceneObject> muzzleL;
    platform::Ref<platform::SceneObject> muzzleR;
    float startHeight = 0;
    float heightLerpSpeed = 1;  // per second
    platform::RecordRef<AudioData> audioBulletFlyby;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void OnContact(const platform::Contact& contact) override;
    void OnTriggered(platform::Collider& other) override;
};

}  // namespace gyre
