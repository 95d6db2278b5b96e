#pragma once
// Clips the drawing and the pointer hits of everything below it to its own rectangle
// (its screen-aligned bounds).
#include "platform/scene/Component.h"

namespace platform::ui {

class RectMask : public Component {
protected:
    void Create() override;
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace platform::ui
