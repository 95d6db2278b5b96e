/*
 * Settles initialisation in a delayed job on the adverts' worker: Init stores the privacy
 * configuration and a pending state, and the job later sets the outcome and posts it to the main
 * thread. Permission prompts read the stored configuration, so Init should come before them.
 */
#include "platform/sdk/AdSdk.h"

#include "platform/os/Os.h"
#include "platform/scene/MainThread.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AdPage.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/ServiceWorker.h"

namespace platform {

void AdSdk::Init(const AdPrivacyConfig& config, InitCallback callback) {
    AdNetwork& network = AdNetwork::Instance();
    network.Privacy(config);
    network.InitState(AdInitState::Pending);
    const AdSettings settings = AdSettings::Current();
    // The settings are captured by value, so an override made during the delay does not change
    // this outcome.
    ServiceWorker::Adverts().After(settings.initSeconds, [settings, callback = std::move(callback)] {
        std::string message;
        bool success = false;
        if (settings.appId.empty()) {
            message = "no app id is configured";
        } else if (!settings.initSucceeds) {
            message = "the network could not be reached";
        } else {
            success = true;
            message = "app " + settings.appId + " ready";
        }
        // The state is settled before the callback is posted, so the callback does not run ahead
        // of it.
        AdNetwork::Instance().InitState(success ? AdInitState::Succeeded : AdInitState::Failed);
        if (callback) MainThread::Post([callback, success, message] { callback(success, message); });
    });
}

std::shared_ptr<AdNative> AdSdk::CreateAdNative() { return std::make_shared<AdNative>(); }

void AdSdk::RequestPermissionIfNecessary() {
    AdNetwork& network = AdNetwork::Instance();
    const AdPrivacyConfig privacy = network.Privacy();
    const std::pair<const char*, bool> wanted[] = {
        {kPhoneState, privacy.canUsePhoneState},
        {kLocation, privacy.canUseLocation},
        {kStorage, privacy.canUseWriteExternal},
    };
    for (const auto& [permission, allowed] : wanted) {
        // FirstAsk is tested last, so a permission that is disallowed or already granted does not
        // reach it.
        if (allowed && !Os::PermissionGranted(permission) && network.FirstAsk(permission)) {
            Os::RequestPermission(permission, nullptr);
        }
    }
}

bool AdSdk::Idle() { return ServiceWorker::Adverts().Idle(); }

bool AdSdk::WaitUntilIdle(double seconds) { return ServiceWorker::Adverts().WaitUntilIdle(seconds); }

void AdSdk::Reset() {
    // Cancelled first, so that a queued initialisation is not left to set the state after the
    // network is reset.
    ServiceWorker::Adverts().Cancel();
    AdPage::Reset();
    AdNetwork::Instance().Reset();
}

}  // namespace platform
