#pragma once
// Makes an instance of a template under a parent every interval and lets each live a while.
#include "platform/content/NamedRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace gyre::sandbox {

class Spawner : public platform::Component {
public:
    platform::TemplateRef prefab;
    platform::Ref<platform::SceneObject> parent;
    float lifetime = 2;
    int spawned = 0;

    // Bound to an event: one more instance now.
    void Spawn();
    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace gyre::sandbox
