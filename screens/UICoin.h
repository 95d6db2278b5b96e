#pragma once
// The player's coins in coin notation, following every change for as long as it lives.
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace gyre {

class UICoin : public platform::Component {
public:
    platform::Ref<platform::ui::Text> coinText;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void Show(int coin);
};

}  // namespace gyre
