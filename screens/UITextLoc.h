#pragma once
// Puts the current language's text for `term` into the text label on its object when it starts,
// so the fixed words of a screen come from the tables like every other text.
#include <string>

#include "platform/scene/Component.h"

namespace gyre {

class UITextLoc : public platform::Component {
public:
    std::string term;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
};

}  // namespace gyre
