#pragma once
// A row of star marks: the first StarCount of them shown, the rest hidden.
#include <vector>

#include "platform/scene/Component.h"

namespace gyre {

class UIWeaponStars : public platform::Component {
public:
    std::vector<platform::Ref<platform::SceneObject>> stars;  // in display order
    int starCount = 0;

    int StarCount() const { return starCount; }
    void StarCount(int count);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
};

}  // namespace gyre
