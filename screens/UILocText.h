#pragma once
// Puts the current language's text of `term` into the text label beside it when it starts, so a
// screen's fixed wording lives in content/loc and not in the scene file.
#include <string>

#include "platform/scene/Component.h"

namespace gyre {

class UILocText : public platform::Component {
public:
    std::string term;

    // Writes the term's text into the label again (after a change of language).
    void Refresh();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
};

}  // namespace gyre
