#pragma once
// An area marker of the home map, coloured once at start: red for the current area, green for
// the passed ones; areas ahead keep the scene's colours.
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gyre {

class UIMapArea : public platform::Component {
public:
    int level = 0;
    platform::Ref<platform::ui::Image> areaImage;
    platform::Ref<platform::ui::Text> areaText;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
};

}  // namespace gyre
