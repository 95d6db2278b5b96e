/*
 * Locking the weak handle keeps the subject's core alive during Unsubscribe.
 */
#include "platform/rx/Subscription.h"

namespace platform {

void Subscription::Dispose() {
    if (const std::shared_ptr<detail::SubjectCore> subject = subject_.lock()) subject->Unsubscribe(id_);
    subject_.reset();
}

}  // namespace platform
