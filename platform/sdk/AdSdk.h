#pragma once
// The advertising network SDK, simulated: initialisation, the ad-loading service and its permission
// prompts. The network works on its own thread with the delays, fill rate and reward verification
// of AdSettings; loaded videos play on the full-screen AdPage.
#include "platform/sdk/AdNative.h"
#include "platform/sdk/AdPrivacyConfig.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class AdSdk {
public:
    using InitCallback = std::function<void(bool success, const std::string& message)>;

    // Starts initialisation; after the configured time `callback` is called once, on the game
    // thread, with the outcome. It fails without an app id or when the settings say so. Calling it
    // again initialises again.
    static void Init(const AdPrivacyConfig& config, InitCallback callback);
    static std::shared_ptr<AdNative> CreateAdNative();
    // Prompts for the device permissions the privacy configuration allows the SDK and that are not
    // granted yet, each at most once per run; returns at once.
    static void RequestPermissionIfNecessary();

    // The permissions the SDK would like.
    static constexpr const char* kPhoneState = "android.permission.READ_PHONE_STATE";
    static constexpr const char* kLocation = "android.permission.ACCESS_COARSE_LOCATION";
    static constexpr const char* kStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

    // Nothing queued or running on the network's thread.
    static bool Idle();
    static bool WaitUntilIdle(double seconds);
    // Drops pending work, takes the advert page down and forgets initialisation and loads (tests).
    static void Reset();
};

}  // namespace platform
