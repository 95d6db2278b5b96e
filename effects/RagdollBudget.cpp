#include "effects/RagdollBudget.h"

#include <algorithm>

#include "effects/FXRagdoll.h"

namespace gyre {

void RagdollBudget::Limp(FXRagdoll& ragdoll) {
    // Figures gone, stiff again or settling by now no longer count.
    std::erase_if(moving_, [](const platform::Ref<FXRagdoll>& r) {
        const FXRagdoll* f = r.get();
        return !f || !f->EnableRagdoll() || f->IsSettling();
    });
    moving_.emplace_back(&ragdoll);
    while (moving_.size() > kMoving) {
        if (FXRagdoll* oldest = moving_.front().get()) oldest->Settle();
        moving_.erase(moving_.begin());
    }
}

}  // namespace gyre
