#pragma once
// Swaps its object's mesh renderer between two materials at once: the two-state contract with
// no animation, times, eases or events.
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"

namespace gyre {

class TweenMaterial : public platform::Component {
public:
    platform::AssetRef<platform::Material> valueIn;
    platform::AssetRef<platform::Material> valueOut;
    bool startState = false;
    bool state = false;

    bool State() const { return state; }
    void State(bool in);
    void In();
    void Out();
    void ForceSetState(bool in) { State(in); }
    void ForceIn();
    void ForceOut();
    void Switch();
    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void Apply();
    platform::Ref<platform::MeshRenderer> renderer_;
    bool looked_ = false;
};

}  // namespace gyre
