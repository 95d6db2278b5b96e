/*
 * Checks which advertising settings are taken from text and from a JSON file, and what happens to
 * the refused ones. The tests share the process-wide settings behind AdSettings::Current(), so the
 * fixture resets them before and after each test. One test passes key and value pairs through
 * AdSettings::Set, one writes JSON to a temporary file and hands its path to AdSettings::Load, and
 * one loads the shipped services file. Captured log lines show which file entries were refused.
 */
#include "platform/sdk/AdSettings.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

class AdSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { AdSettings::Reset(); }
    void TearDown() override {
        AdSettings::Reset();
        // A test that never called Write has no file here; fs::remove then just returns false.
        fs::remove(path_);
    }
    // The unnamed stream is destroyed at the end of its statement, which closes the file, so the
    // returned path can be loaded at once. Opening it truncates, so a second call replaces the
    // earlier text.
    std::string Write(const std::string& text) {
        std::ofstream(path_) << text;
        return path_.string();
    }

private:
    // The process id keeps test processes that run side by side from sharing one file.
    fs::path path_ = fs::temp_directory_path() / ("gyre-ads-" + std::to_string(getpid()) + ".json");
};

TEST_F(AdSettingsTest, OverridesAreCheckedBeforeTheyApply) {
    const struct {
        const char* key;
        const char* value;
        bool accepted;
        // Accepted rows leave this empty, and finding an empty string succeeds in any text, so the
        // same check serves both kinds of row.
        const char* why;  // part of the reason when refused
    } cases[] = {
        {"backend", "editor", true, ""},
        {"backend", "vantaro", false, "expects network or editor"},
        {"fillRate", "0.7", true, ""},
        {"fillRate", "1.5", false, "a rate from 0 to 1"},
        {"fillRate", "-0", true, ""},
        {"fillRate", "nan", false, "a rate"},
        {"verifyRate", "", false, "a rate"},
        {"loadSeconds", "2.5", true, ""},
        {"loadSeconds", "-1", false, "seconds"},
        {"skippableAfter", "-1", true, ""},
        {"skippableAfter", "-2", false, "or -1 for never"},
        {"rewardedCodeId", "946512307", true, ""},
        {"rewardedCodeId", "94651230", false, "9-digit"},
        {"rewardedCodeId", "94651230x", false, "9-digit"},
        {"rewardedCodeId", "9465123071", false, "9-digit"},
        {"appId", "5400123", true, ""},
        {"appId", "54'; drop", false, "decimal digits"},
        {"vantaroSplashUnitId", "3f6c2a1e-8b4d-4e7a-9c21-5d0b7e9a4f13", true, ""},
        {"vantaroSplashUnitId", "3F6C2A1E-8B4D-4E7A-9C21-5D0B7E9A4F13", false, "lower-case hyphenated UUID"},
        {"vantaroBannerUnitId", "3f6c2a1e8b4d4e7a9c215d0b7e9a4f13", false, "UUID"},
        {"initSucceeds", "false", true, ""},
        {"initSucceeds", "0", false, "true or false"},
        {"rewardAmount", "3", true, ""},
        {"rewardAmount", "1.5", false, "whole number"},
        {"expireSeconds", "0", false, "above 0"},
        {"seed", "18446744073709551615", true, ""},
        {"seed", "-1", false, "whole number"},
        {"colour", "blue", false, "unknown setting \"ads.colour\""},
    };
    // The rows run in order on the same settings with no reset between them, so the last accepted
    // value of a key is what remains. For fillRate, 0.7 is taken, 1.5 is refused, and then -0
    // replaces 0.7.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // This is a copy, so it still holds the old values after Set has run.
        const AdSettings before = AdSettings::Current();
        std::string why;
        EXPECT_EQ(AdSettings::Set(c.key, c.value, why), c.accepted);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        // A refused value must change nothing. Three fields are compared as a sample: after the
        // refused fillRate of 1.5 the rate must still be 0.7.
        if (!c.accepted) {
            EXPECT_EQ(AdSettings::Current().fillRate, before.fillRate);
            EXPECT_EQ(AdSettings::Current().rewardedCodeId, before.rewardedCodeId);
            EXPECT_EQ(AdSettings::Current().backend, before.backend);
        }
    }
    const AdSettings after = AdSettings::Current();
    EXPECT_EQ(after.backend, "editor");
    // The last accepted fillRate was "-0", and negative zero compares equal to 0.0.
    EXPECT_DOUBLE_EQ(after.fillRate, 0.0);
    EXPECT_DOUBLE_EQ(after.loadSeconds, 2.5);
    EXPECT_DOUBLE_EQ(after.skippableAfter, -1);
    EXPECT_EQ(after.rewardedCodeId, "946512307");
    EXPECT_FALSE(after.initSucceeds);
    EXPECT_EQ(after.rewardAmount, 3);
    // The largest unsigned 64-bit value; going through a double or a signed integer would not
    // preserve it.
    EXPECT_EQ(after.seed, 18446744073709551615ull);
}

TEST_F(AdSettingsTest, FileEntriesOverDefaultsBadOnesNamedAndSkipped) {
    LogCapture log;
    // Good entries are mixed with a number out of range, text where seconds belong, an array and
    // an unknown key, so one bad entry must not stop the others from loading.
    AdSettings::Load(Write(R"({"ads": {"fillRate": 0.7, "backend": "editor", "rewardedCodeId": "946512307",
                                       "initSucceeds": false, "verifyRate": 2, "videoSeconds": "long",
                                       "rewardName": ["coin"], "mystery": 1}})"));
    const AdSettings s = AdSettings::Current();
    EXPECT_DOUBLE_EQ(s.fillRate, 0.7);
    EXPECT_EQ(s.backend, "editor");
    EXPECT_EQ(s.rewardedCodeId, "946512307");
    EXPECT_FALSE(s.initSucceeds);
    // A default-constructed AdSettings supplies the expected defaults, so they can change without
    // editing this test.
    EXPECT_DOUBLE_EQ(s.verifyRate, AdSettings{}.verifyRate);
    EXPECT_DOUBLE_EQ(s.videoSeconds, AdSettings{}.videoSeconds);
    EXPECT_EQ(s.rewardName, AdSettings{}.rewardName);
    // A refused entry is logged once, under its path inside the JSON document.
    EXPECT_EQ(log.Count("/ads/verifyRate: expects a rate from 0 to 1, got 2"), 1);
    EXPECT_EQ(log.Count("/ads/videoSeconds: expects seconds"), 1);
    EXPECT_EQ(log.Count("/ads/rewardName: expects a value"), 1);
    EXPECT_EQ(log.Count("/ads/mystery: is not a setting"), 1);

    // Loading again starts from the defaults: overrides and earlier files are gone.
    std::string why;
    ASSERT_TRUE(AdSettings::Set("loadSeconds", "9", why));
    AdSettings::Load(Write(R"({"ads": {}})"));
    EXPECT_DOUBLE_EQ(AdSettings::Current().loadSeconds, AdSettings{}.loadSeconds);
    EXPECT_EQ(AdSettings::Current().backend, "network");

    // The wrong type for "ads", the wrong type for the root, and JSON that ends too early.
    for (const char* broken : {R"({"ads": [1]})", R"([1])", R"({"ads": )"}) {
        SCOPED_TRACE(broken);
        // A new capture for each pass counts only the lines of this one load.
        LogCapture brokenLog;
        AdSettings::Load(Write(broken));
        EXPECT_EQ(brokenLog.Lines().size(), 1u);
        EXPECT_EQ(AdSettings::Current().rewardedCodeId, "");
    }
}

// The shipped file sets the account identifiers and a working network with a real advert length.
TEST_F(AdSettingsTest, ShippedServicesFile) {
    LogCapture log;
    AdSettings::Load(std::string(GYRE_SOURCE_DIR) + "/content/settings/services.json");
    EXPECT_TRUE(log.Lines().empty());
    const AdSettings s = AdSettings::Current();
    EXPECT_EQ(s.backend, "network");
    EXPECT_FALSE(s.appId.empty());
    EXPECT_EQ(s.rewardedCodeId.size(), 9u);
    for (const std::string* id : {&s.vantaroSplashUnitId, &s.vantaroBannerUnitId, &s.vantaroRewardedVideoUnitId,
                                  &s.vantaroInterstitialUnitId}) {
        // A hyphenated UUID has 32 hexadecimal digits and 4 hyphens, 36 characters in all.
        EXPECT_EQ(id->size(), 36u);
    }
    EXPECT_GT(s.fillRate, 0);
    EXPECT_GT(s.videoSeconds, 1);
}

}  // namespace
}  // namespace platform
