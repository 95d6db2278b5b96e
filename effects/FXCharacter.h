#pragma once
// Holds the figure's animation component for the effects that need it; no behaviour of its own.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace gyre {

class FXCharacter : public platform::Component {
public:
    platform::Ref<platform::Component> animator;

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace gyre
