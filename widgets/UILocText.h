#pragma once
// Gives the text label on its object the text of a localisation term, when the label is still
// empty as it is made (a label that code already filled keeps its value).
#include <string>

#include "platform/scene/Component.h"

namespace gyre {

class UILocText : public platform::Component {
public:
    std::string term;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
};

}  // namespace gyre
