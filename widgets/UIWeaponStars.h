#pragma once
// A row of star marks: the first StarCount of them are shown.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace gyre {

class UIWeaponStars : public platform::Component {
public:
    std::vector<platform::Ref<platform::SceneObject>> stars;
    int starCount = 0;

    int StarCount() const { return starCount; }
    void StarCount(int count);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override { StarCount(0); }
};

}  // namespace gyre
