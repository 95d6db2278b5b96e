#pragma once
// The level banner of the in-level page: the level's name and number, faded in by the alpha
// tween on the same object.
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace gyre {

class UILevelInfo : public platform::Component {
public:
    platform::Ref<platform::ui::Text> textName;
    platform::Ref<platform::ui::Text> textNum;

    void Show(std::string_view name, std::string_view num);

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace gyre
