#pragma once
// The agreement dialog's own controls: accepting runs the callback a caller set, cancelling
// leaves the game.
#include <functional>

#include "platform/scene/Component.h"

namespace gyre {

class UIPrivacy : public platform::Component {
public:
    std::function<void()> OnAgreed;

    void OnAgree();
    void OnCancel();
};

}  // namespace gyre
