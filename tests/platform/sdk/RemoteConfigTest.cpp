/*
 * Checks how remote configuration values are read as booleans, integers and strings, and when a
 * read falls back to the caller's default. The fixture writes a JSON file with one key for each
 * kind of value and loads it into the static RemoteConfig, then clears that shared state
 * afterwards. The tests then read the values, override them with Set, or load the file again with
 * broken contents. Captured log lines tell a silent default from one that was warned about.
 */
#include "platform/log/Log.h"
#include "platform/sdk/RemoteConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = fs::temp_directory_path() / ("gyre-services-" + std::to_string(getpid()) + ".json");
        // Each key stands for one kind of value: real booleans, 0 and 1, text that looks like
        // another type, a fraction, a number too large for int, and an empty string.
        Write(R"({"remote": {"RealName": true, "flagOne": 1, "flagZero": 0, "textBool": "false",
                             "bonusboss": 2, "neg": -3, "textInt": "7", "ratio": 1.5, "huge": 99999999999,
                             "name": "blue", "empty": ""},
                  "ads": {}, "antiAddiction": {}})");
        RemoteConfig::Load(Path());
    }
    void TearDown() override {
        fs::remove(path_);
        RemoteConfig::Clear();
    }
    void Write(const std::string& text) { std::ofstream(path_) << text; }
    std::string Path() const { return path_.string(); }

private:
    fs::path path_;
};

TEST_F(RemoteConfigTest, TypedReadsGiveTheValueOrTheDefault) {
    // Booleans, the numbers 0 and 1 and the text "false" are usable here. An absent key gives the
    // default silently, while a present but unusable value, such as bonusboss with 2, gives the
    // default and a warning.
    const struct {
        const char* key;
        bool def;
        bool expected;
        bool warns;
    } bools[] = {
        {"RealName", false, true, false}, {"flagOne", false, true, false}, {"flagZero", true, false, false},
        {"textBool", true, false, false}, {"absent", false, false, false}, {"absent", true, true, false},
        {"name", true, true, true},       {"bonusboss", false, false, true}, {"empty", true, true, true},
    };
    for (const auto& c : bools) {
        SCOPED_TRACE(c.key);
        LogCapture log;
        EXPECT_EQ(RemoteConfig::GetBool(c.key, c.def), c.expected);
        EXPECT_EQ(log.Count("is not a boolean"), c.warns ? 1 : 0);
    }

    // The text "7" reads as 7, but 1.5 is not rounded, true is not taken as 1, and 99999999999
    // does not fit an int, whose largest value is 2147483647.
    const struct {
        const char* key;
        int def;
        int expected;
        bool warns;
    } ints[] = {
        {"bonusboss", 1, 2, false}, {"neg", 0, -3, false}, {"textInt", 0, 7, false}, {"flagZero", 5, 0, false},
        {"absent", 1, 1, false},    {"ratio", 9, 9, true}, {"huge", 9, 9, true},     {"RealName", 9, 9, true},
        {"name", -1, -1, true},     {"empty", 4, 4, true},
    };
    for (const auto& c : ints) {
        SCOPED_TRACE(c.key);
        // "name" and "empty" were already warned about as booleans, so a warning for one type must
        // not silence the one for another.
        LogCapture log;
        EXPECT_EQ(RemoteConfig::GetInt(c.key, c.def), c.expected);
        EXPECT_EQ(log.Count("is not an integer"), c.warns ? 1 : 0);
    }

    EXPECT_EQ(RemoteConfig::GetString("name", "x"), "blue");
    // A number can be read as a string and gives its decimal text.
    EXPECT_EQ(RemoteConfig::GetString("bonusboss", "x"), "2");
    // An empty string that is present wins over the default; only an absent key gives "x".
    EXPECT_EQ(RemoteConfig::GetString("empty", "x"), "");
    EXPECT_EQ(RemoteConfig::GetString("absent", "x"), "x");
}

TEST_F(RemoteConfigTest, OverridesAreTextParsedLikeFileValues) {
    // The whole text must be a plain decimal integer: a leading space, a plus sign, a hexadecimal
    // prefix or trailing letters all make it unusable. No valid row yields -100, so that result
    // can only be the default.
    const struct {
        const char* value;
        int asInt;  // with default -100
    } cases[] = {{"12", 12}, {"-4", -4}, {"12abc", -100}, {" 12", -100}, {"+3", -100}, {"0x10", -100}, {"", -100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        RemoteConfig::Set("bonusboss", c.value);
        EXPECT_EQ(RemoteConfig::GetInt("bonusboss", -100), c.asInt);
    }
    // The default is the opposite of the expected value, so a failed parse would show.
    RemoteConfig::Set("RealName", "0");
    EXPECT_FALSE(RemoteConfig::GetBool("RealName", true));
    RemoteConfig::Set("newSwitch", "true");
    EXPECT_TRUE(RemoteConfig::GetBool("newSwitch", false));
    // The words are case-sensitive, so "TRUE" is not a boolean and the default comes back.
    RemoteConfig::Set("newSwitch", "TRUE");
    EXPECT_FALSE(RemoteConfig::GetBool("newSwitch", false));

    // Loading again starts over from the file.
    RemoteConfig::Load(Path());
    // The last override was an empty string; the 2 from the file is back.
    EXPECT_EQ(RemoteConfig::GetInt("bonusboss", 1), 2);
    EXPECT_FALSE(RemoteConfig::GetBool("newSwitch", false));
}

TEST_F(RemoteConfigTest, BadValueWarnsOnceUntilItChanges) {
    LogCapture log;
    EXPECT_EQ(RemoteConfig::GetInt("ratio", 3), 3);
    EXPECT_EQ(RemoteConfig::GetInt("ratio", 3), 3);
    EXPECT_EQ(log.Count("ratio"), 1);
    RemoteConfig::Set("ratio", "2.5");
    // "2.5" is still not an integer, but Set gave the key a new value, so the next bad read is
    // reported again and the count goes from 1 to 2.
    EXPECT_EQ(RemoteConfig::GetInt("ratio", 3), 3);
    EXPECT_EQ(log.Count("ratio"), 2);
}

TEST_F(RemoteConfigTest, UnreadableFilesLeaveEveryValueAtItsDefault) {
    // Paths in the messages are JSON pointers, where a slash inside a key is written ~1, so the
    // key "a/b" appears as /remote/a~1b. A file without a "remote" section is valid and logs
    // nothing.
    const struct {
        const char* text;  // nullptr: no file
        const char* logged;
    } cases[] = {
        {nullptr, "cannot be read"},
        {R"({"remote": )", "parse error"},
        {R"([1, 2])", "expected an object, got array"},
        {R"({"remote": [true]})", "/remote: expected an object, got [true]"},
        {R"({"remote": {"RealName": null, "a/b": [1]}})", "/remote/a~1b: expected a boolean, number or string"},
        {R"({"ads": {}})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        if (c.text)
            Write(c.text);
        else
            fs::remove(Path());
        LogCapture log;
        RemoteConfig::Load(Path());
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        else
            EXPECT_TRUE(log.Lines().empty());
        // SetUp had loaded true and 2 for these keys, so getting the defaults shows that a failed
        // load also drops the earlier values.
        EXPECT_FALSE(RemoteConfig::GetBool("RealName", false));
        EXPECT_EQ(RemoteConfig::GetInt("bonusboss", 1), 1);
    }
}

// The shipped file: the real-name switch is off and the level-set variant is the authored default.
TEST(RemoteConfigContentTest, ShippedServicesFile) {
    const std::string path = std::string(GYRE_SOURCE_DIR) + "/content/settings/services.json";
    LogCapture log;
    RemoteConfig::Load(path);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(RemoteConfig::GetBool("RealName", true));
    EXPECT_EQ(RemoteConfig::GetInt("bonusboss", -1), 1);
    // Parsed separately, because RemoteConfig offers no view here of the sections beside "remote".
    const auto root = nlohmann::json::parse(std::ifstream(path));
    EXPECT_TRUE(root.at("ads").is_object());
    EXPECT_TRUE(root.at("antiAddiction").is_object());
    // This test does not use the fixture, so it has to clear the shared values itself.
    RemoteConfig::Clear();
}

}  // namespace
}  // namespace platform
