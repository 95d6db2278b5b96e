#pragma once
// The layer of enemy health bars: a bar per target, kept at the target's place on screen.
#include "platform/content/NamedRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "widgets/UIHealthBar.h"

namespace gyre {

class UIHealthBarArea : public platform::Component {
public:
    platform::TemplateRef healthBarPrefab;  // carries a UIHealthBar and a UISceneAnchor

    // A bar following `target` at `offset`; it lives as long as the area. nullptr (and an error in
    // the log) when the template cannot be made.
    UIHealthBar* AddHealthBar(platform::Transform& target, platform::Vec3 offset);

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace gyre
