#pragma once
// Starts the real-name checks of its scene when it starts, as the game screen's start-up does:
// the controller is made from its template and its play-time timer started. For scenes without
// a game screen (the real-name showcase).
#include "platform/scene/Component.h"

namespace gyre {

class RealNameStartUp : public platform::Component {
protected:
    void Start() override;
};

}  // namespace gyre
