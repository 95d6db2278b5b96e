/*
 * Points a crate's indicator along the line from the patroller to the crate in the late step, and
 * offers content a named Destroy method for the sound.
 */
#include "combat/destructibles/BonusBox.h"

#include "audio/AudioCenter.h"
#include "core/GameManager.h"
#include "core/Patroller.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/math/Rotation.h"
#include "platform/scene/SceneObject.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<BonusBox>("BonusBox").Method("Destroy", &BonusBox::Destroy);
}

void BonusBox::Reflect(platform::FieldVisitor& v) {
    v.Field("indicator", indicator);
    v.Field("audioDestroyed", audioDestroyed);
    v.Field("bonusType", type);  // "type" names the component in content files
}

void BonusBox::PostUpdate() {
    GameManager* level = GameManager::instance.get();
    Patroller* patroller = level ? level->Patroller() : nullptr;
    if (!indicator || !patroller) return;
    const platform::Vec3 away = transform().position() - patroller->transform().position();
    // At the same place there is no direction to look in, so the indicator keeps its last
    // rotation.
    if (glm::dot(away, away) <= 0) return;
    indicator->transform().rotation(platform::LookRotation(away, platform::Vec3{0, 1, 0}));
}

// Only plays the sound; the crate object itself is left as it is.
void BonusBox::Destroy() {
    if (AudioCenter* audio = AudioCenter::Instance()) audio->Play(transform().position(), audioDestroyed.get(), 1);
}

}  // namespace gyre
