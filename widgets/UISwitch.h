#pragma once
// An on/off toggle on a UI image: shows one of two sprites and publishes every change a touch
// makes. Screens set `current` from the stored setting and subscribe to store the changes.
#include "platform/content/NamedRef.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

namespace gyre {

class UISwitch : public platform::Component {
public:
    platform::AssetRef<platform::ui::Sprite> onSprite;
    platform::AssetRef<platform::ui::Sprite> offSprite;
    bool _current = true;
    platform::Subject<bool> currentSubject;

    bool current() const { return _current; }
    // Shows the value's sprite; publishes nothing (only touches do).
    void current(bool value);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void Toggle();
};

}  // namespace gyre
