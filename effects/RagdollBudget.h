#pragma once
// How many limp figures the world's physics moves at once. A figure going limp past the budget
// makes the one that has moved longest settle: its bones are held back hard, so it comes to
// rest where it is falling within a moment and leaves the simulation like any body at rest. A
// burst of deaths then costs a few figures' worth of physics, not the whole burst's.
#include <cstddef>
#include <vector>

#include "platform/scene/Ref.h"

namespace platform {
class World;
}

namespace gyre {

class FXRagdoll;

class RagdollBudget {
public:
    // Limp figures moved at full liveliness at once; beyond it the oldest settle.
    static constexpr std::size_t kMoving = 12;

    explicit RagdollBudget(platform::World&) { moving_.reserve(kMoving + 1); }

    // `ragdoll` went limp: it joins the moving ones, and the oldest settle while there are too many.
    void Limp(FXRagdoll& ragdoll);
    std::size_t Moving() const { return moving_.size(); }

private:
    std::vector<platform::Ref<FXRagdoll>> moving_;  // oldest first
};

}  // namespace gyre
