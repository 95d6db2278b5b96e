#pragma once
// A bonus crate: keeps its indicator turned away from the aircraft and plays a sound when the
// scene tells it the crate was destroyed.
#include <array>

#include "audio/AudioData.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Record.h"
#include "platform/scene/Component.h"

namespace gyre {

class BonusBox : public platform::Component {
public:
    enum class BonusType { Weapon = 0, Money = 1 };

    platform::Ref<platform::SceneObject> indicator;
    platform::RecordRef<AudioData> audioDestroyed;
    BonusType type = BonusType::Weapon;  // what the crate grants is authored in the scene

    void Destroy();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void PostUpdate() override;
};

}  // namespace gyre

template <>
struct platform::EnumNames<gyre::BonusBox::BonusType> {
    static constexpr std::array<EnumEntry, 2> entries{{{"Weapon", 0}, {"Money", 1}}};
};
