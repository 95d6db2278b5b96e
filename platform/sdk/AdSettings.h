#pragma once
// The knobs of the simulated advertising network and the account identifiers the advert back ends
// use: the "ads" object of content/settings/services.json, then `--set ads.KEY=VALUE` overrides.
// Any thread may read them; a copy is handed out.
#include <cstdint>
#include <string>

namespace platform {

struct AdSettings {
    // Which back end the game constructs: "network" (shipped) or "editor" (development runs).
    std::string backend = "network";

    // The maker's advertising account: app id and the rewarded-video code id (9 decimal digits).
    std::string appId;
    std::string rewardedCodeId;
    // The publisher's advert unit ids for the Vantaro service set (lower-case hyphenated UUIDs).
    std::string vantaroSplashUnitId;
    std::string vantaroBannerUnitId;
    std::string vantaroRewardedVideoUnitId;
    std::string vantaroInterstitialUnitId;

    // The network: how long things take (real seconds) and how often they work out (0..1).
    bool initSucceeds = true;
    double initSeconds = 0.2;
    double loadSeconds = 1.0;
    double cacheSeconds = 0.5;   // after a load, until the video file is on the device
    double fillRate = 0.9;       // a load delivers a video
    double verifyRate = 1.0;     // a watched video's reward is verified by the server
    double videoErrorRate = 0.0; // a shown video breaks off with an error
    double videoSeconds = 15.0;  // the countdown before the close control appears
    double skippableAfter = 5.0; // the skip control appears after this; negative: never
    int rewardAmount = 1;
    std::string rewardName = "reward";
    int expireSeconds = 3600;    // a loaded video's lifetime, reported in its media extra
    std::uint64_t seed = 0;      // the network's random source; 0 seeds it from the clock

    static AdSettings Current();
    // Replaces every value, overrides included, with the defaults and then the file's "ads" object.
    // Bad entries are logged with the file and JSON path and keep their default.
    static void Load(const std::string& servicesJsonPath);
    // One override as text. False, with the reason, for an unknown key or a bad value.
    static bool Set(const std::string& key, const std::string& value, std::string& why);
    // Back to the built-in defaults (tests).
    static void Reset();
    // The whole set at once (tests).
    static void Use(const AdSettings& settings);
};

}  // namespace platform
