#include "screens/UILoading.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/os/Links.h"
#include "platform/os/Os.h"
#include "platform/store/Settings.h"
#include "platform/ui/Image.h"
#include "screens/UIPage.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UILoading>("UILoading")
                            .Method("Agreed", &UILoading::Agreed)
                            .Method("DisAgreed", &UILoading::DisAgreed)
                            .Method("ShowPrivacy", &UILoading::ShowPrivacy)
                            .Method("OpenPrivacyPolicyURL", &UILoading::OpenPrivacyPolicyURL);

platform::Ref<UILoading>& Live() {
    static platform::Ref<UILoading> live;
    return live;
}
}  // namespace

UILoading* UILoading::Current() { return Live().get(); }

void UILoading::Create() { Live() = platform::Ref<UILoading>(this); }

void UILoading::OnDestroy() {
    if (Live().get() == this) Live() = {};
}

void UILoading::Reflect(platform::FieldVisitor& v) {
    v.Field("bar", bar);
    v.Field("privacyDialog", privacyDialog);
    v.Field("targetScene", targetScene);
}

bool UILoading::IsUserAgreed() const { return platform::Settings::Current().GetInt(kAgreedKey, 0) == 1; }

void UILoading::IsUserAgreed(bool agreed) { platform::Settings::Current().SetInt(kAgreedKey, agreed ? 1 : 0); }

void UILoading::Start() {
    // The engine gathers no usage statistics of its own, so there is nothing to switch off first.
    if (bar) bar->FillAmount(0);
    if (IsUserAgreed()) {
        StartRoutine(LoadAsyncOperation());
    } else if (privacyDialog) {
        privacyDialog->In();
    }
}

void UILoading::Agreed() {
    IsUserAgreed(true);
    if (privacyDialog) privacyDialog->Out();
    StartRoutine(LoadAsyncOperation());
}

void UILoading::DisAgreed() {}

void UILoading::ShowPrivacy() {
    if (privacyDialog) privacyDialog->In();
}

void UILoading::OpenPrivacyPolicyURL() {
    const std::string url = platform::Links::Get("privacyPolicy");
    if (url.empty()) {
        platform::Log::Warning("UILoading: no privacy-policy address is configured (links.privacyPolicy)");
        return;
    }
    platform::Os::OpenUrl(url);
}

platform::Routine UILoading::LoadAsyncOperation() {
    // A second acceptance (a double tap) must not start a second load.
    if (loading_) co_return;
    loading_ = true;
    platform::SceneManager* scenes = platform::SceneManager::Current();
    if (!scenes) {
        platform::Log::Error("UILoading: no scene manager to load \"" + targetScene + "\" with");
        co_return;
    }
    load_ = scenes->LoadSceneAsync(targetScene);
    // The start scene reads in a blink on a fast machine: the screen stays up long enough for its
    // bar to be seen rising, and never rises ahead of the load.
    load_->allowSceneActivation(false);
    float shown = 0, seconds = 0;
    // The load's error may be read only once it is done; a good load replaces this scene then.
    while (!load_->isDone()) {
        seconds += world().time().unscaledDeltaTime();
        const float paced = std::min(load_->progress(), seconds / kMinShowSeconds);
        // The bar never goes back, whatever the load reports.
        shown = std::max(shown, load_->allowSceneActivation() ? load_->progress() : paced);
        if (bar) bar->FillAmount(shown);
        if (load_->isRead() && (load_->error() || seconds >= kMinShowSeconds)) load_->allowSceneActivation(true);
        co_await platform::WaitEndOfFrame();
    }
    if (load_->error()) {
        platform::Log::Error("UILoading: cannot load \"" + targetScene + "\": " + load_->error()->Message());
        co_return;
    }
    if (bar) bar->FillAmount(1);
}

}  // namespace gyre
