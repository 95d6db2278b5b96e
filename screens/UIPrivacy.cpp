/*
 * Registers the dialog's two handlers by name; agreeing goes to the caller's callback, cancelling
 * asks the platform to quit.
 */
#include "screens/UIPrivacy.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/os/Os.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIPrivacy>("UIPrivacy")
                            .Method("OnAgree", &UIPrivacy::OnAgree)
                            .Method("OnCancel", &UIPrivacy::OnCancel);
}  // namespace

void UIPrivacy::OnAgree() {
    // Calling an empty std::function would throw.
    if (OnAgreed) OnAgreed();
}

void UIPrivacy::OnCancel() { platform::Os::RequestQuit(); }

}  // namespace gyre
