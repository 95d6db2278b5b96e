#include "ads/LocalAdManager.h"

#include "ads/EditorAd.h"
#include "ads/NetworkAd.h"
#include "platform/log/Log.h"
#include "platform/sdk/AdSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace gyre {
namespace {

// The instance is process-wide, so each case runs in a fresh process; the exit status says
// which check failed.
template <typename Body>
void InFreshProcess(Body body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(body()), ::testing::ExitedWithCode(0), "");
}

TEST(LocalAdManagerTest, FirstCallMakesTheNetworkBackEndEveryLaterCallReturnsIt) {
    InFreshProcess([] {
        platform::AdSettings::Reset();
        BaseAd& first = LocalAdManager::Instance();
        if (!dynamic_cast<NetworkAd*>(&first)) return 1;
        // A later change of the setting chooses nothing: the choice is made once.
        std::string why;
        platform::AdSettings::Set("backend", "editor", why);
        if (&LocalAdManager::Instance() != &first) return 2;
        return 0;
    });
}

TEST(LocalAdManagerTest, DevelopmentSettingChoosesTheEditorBackEnd) {
    InFreshProcess([] {
        std::string why;
        if (!platform::AdSettings::Set("backend", "editor", why)) return 1;
        platform::LogCapture log;
        BaseAd& ad = LocalAdManager::Instance();
        if (!dynamic_cast<EditorAd*>(&ad)) return 2;
        if (!log.Contains("advert back end: EditorAd")) return 3;
        int granted = 0;
        LocalAdManager::Instance().ShowRewardedVideo(BaseAd::Revive, [&] { ++granted; });
        return granted == 1 ? 0 : 4;
    });
}

}  // namespace
}  // namespace gyre
