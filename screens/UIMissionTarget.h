#pragma once
// A mission line: the mission's text and its progress, "[amount/max]".
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace gyre {

class UIMissionTarget : public platform::Component {
public:
    platform::Ref<platform::ui::Text> text;
    std::string mission;  // a term of the texts, shown in the current language
    int maxAmount = 1;
    int curAmount = 0;

    int CurAmount() const { return curAmount; }
    // At most maxAmount.
    void CurAmount(int value);

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace gyre
