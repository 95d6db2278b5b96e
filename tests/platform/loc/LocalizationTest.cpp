/*
 * Checks how terms are looked up across language tables: the chosen language first, then English,
 * then the term itself. The fixture writes small en and zh tables to a temporary folder, and each
 * test changes them as needed before calling Load or switching language. Load sets state that the
 * static Get and Language calls then read, so it has to come first. A last test outside the
 * fixture checks the shipped content instead.
 */
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A content folder of its own with the given loc tables, removed afterwards.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together give every test its own folder, even when tests run in
        // parallel processes.
        dir_ = fs::temp_directory_path() / ("gyre-loc-" + std::to_string(getpid()) + "-" + test->name());
        fs::create_directories(dir_ / "loc");
        // English has "b" and Chinese does not; the fallback test relies on that gap.
        Write("en.json", R"({"a": "A", "b": "B", "area": "Area"})");
        Write("zh.json", R"({"a": "甲", "area": "区域"})");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Opening the stream truncates an existing file, so a second Write replaces a table. The
    // temporary stream closes at the end of the statement, before any Load can read the file.
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir_ / "loc" / file) << text; }
    std::string Dir() const { return dir_.string(); }

private:
    fs::path dir_;
};

TEST_F(LocalizationTest, MissingTermFallsBackToEnglishThenToTheTermWithOneWarning) {
    LogCapture log;
    Localization::Load(Dir(), "zh");
    EXPECT_EQ(Localization::Language(), "zh");
    EXPECT_EQ(Localization::Get("a"), "甲");
    EXPECT_EQ(Localization::Get("b"), "B");
    // Falling back to English is silent; only a term missing from English as well is warned about.
    EXPECT_EQ(log.Count("\"b\""), 0);

    EXPECT_EQ(Localization::Get("tank_destroyed"), "tank_destroyed");
    // The second lookup of the same missing term must not log again, hence a count of 1 below.
    EXPECT_EQ(Localization::Get("tank_destroyed"), "tank_destroyed");
    EXPECT_EQ(log.Count("tank_destroyed"), 1);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, LogLevel::Warning);
}

TEST_F(LocalizationTest, UnknownLanguageUsesEnglishWithAWarning) {
    // Joined to the loc folder, "../loc/zh" would lead to the real zh.json, yet it has to count as
    // an unknown language: names are not treated as paths.
    for (const std::string lang : {"fr", "", "../loc/zh", "zh/../en"}) {
        SCOPED_TRACE(lang);
        LogCapture log;
        Localization::Load(Dir(), lang);
        EXPECT_EQ(Localization::Language(), "en");
        EXPECT_EQ(Localization::Get("a"), "A");
        EXPECT_EQ(log.Count("unknown language"), 1);
    }
}

TEST_F(LocalizationTest, ChineseTextComesBackByteForByte) {
    // Mixes full-width punctuation, a dash and an emoji that takes four bytes in UTF-8, so any
    // re-encoding or cutting of characters would show.
    const std::string text = "第 3 区域 — 击落导弹！🚀";
    Write("zh.json", nlohmann::json{{"a", text}}.dump());
    Localization::Load(Dir(), "zh");
    EXPECT_EQ(Localization::Get("a"), text);
}

TEST_F(LocalizationTest, SwitchingLanguageReloadsTheTables) {
    Localization::Load(Dir(), "en");
    EXPECT_EQ(Localization::Get("area"), "Area");
    Write("zh.json", R"({"area": "地区"})");  // changed since the first load
    // Takes no folder: it uses the one given to Load and reads the files again, so "area" is the
    // new 地区 and not the 区域 from SetUp.
    Localization::Language("zh");
    EXPECT_EQ(Localization::Language(), "zh");
    EXPECT_EQ(Localization::Get("area"), "地区");
    Localization::Language("en");
    EXPECT_EQ(Localization::Get("area"), "Area");
}

TEST_F(LocalizationTest, LanguagesListsTheTablesPresent) {
    Write("ja.json", "{}");
    Write("notes.txt", "not a table");
    // The list is expected in alphabetical order, which directory iteration does not promise by
    // itself.
    EXPECT_EQ(Localization::Languages(Dir()), (std::vector<std::string>{"en", "ja", "zh"}));
    EXPECT_TRUE(Localization::Languages(Dir() + "/nowhere").empty());
}

TEST_F(LocalizationTest, BadEntriesAreReportedWithTheirPathAndLeftOut) {
    Write("zh.json", R"({"a": 3, "area": "区域"})");
    LogCapture log;
    Localization::Load(Dir(), "zh");
    EXPECT_TRUE(log.Contains("loc/zh.json: /a: expected a string, got 3"));
    // One bad entry costs only itself: "a" falls back to English while "area" from the same file
    // is still used.
    EXPECT_EQ(Localization::Get("a"), "A");
    EXPECT_EQ(Localization::Get("area"), "区域");

    // The closing brace is missing, so the whole table is unreadable and even its valid "a" falls
    // back to English.
    Write("zh.json", R"({"a": "甲")");
    log.Clear();
    Localization::Load(Dir(), "zh");
    EXPECT_TRUE(log.Contains("loc/zh.json"));
    EXPECT_EQ(Localization::Get("a"), "A");
}

TEST_F(LocalizationTest, AFamilyOfScreensKeepsItsTermsInAFileOfItsOwn) {
    fs::create_directories(fs::path(Dir()) / "loc" / "zh");
    Write("zh/store.json", R"({"buy": "购买", "area": "地区"})");
    Write("zh/tips.txt", "not a table");
    LogCapture log;
    Localization::Load(Dir(), "zh");
    EXPECT_EQ(Localization::Get("buy"), "购买");
    EXPECT_EQ(Localization::Get("a"), "甲");
    // The first file to give a term keeps it; the second is reported where it wrote it.
    EXPECT_EQ(Localization::Get("area"), "区域");
    EXPECT_TRUE(log.Contains("loc/zh/store.json: /area: the term is given twice for this language"));
    // The zh subfolder adds terms to zh but is not listed as a language of its own.
    EXPECT_EQ(Localization::Languages(Dir()), (std::vector<std::string>{"en", "zh"}));
}

// The shipped tables: every language has the terms of English, and the game's terms are there.
TEST(LocalizationContentTest, ShippedTablesCoverTheGamesTerms) {
    const std::string content = std::string(GYRE_SOURCE_DIR) + "/content";
    const auto languages = Localization::Languages(content);
    ASSERT_EQ(languages, (std::vector<std::string>{"en", "zh"}));

    auto terms = [&](const std::string& lang) {
        std::vector<fs::path> files{content + "/loc/" + lang + ".json"};
        std::error_code ec;
        // With the error_code overload, a language without a subfolder gives an empty range and
        // does not throw.
        for (const auto& entry : fs::directory_iterator(content + "/loc/" + lang, ec)) files.push_back(entry.path());
        std::set<std::string> keys;
        for (const auto& file : files) {
            const auto table = nlohmann::json::parse(std::ifstream(file));
            for (const auto& [key, value] : table.items()) keys.insert(key);
        }
        return keys;
    };
    const auto english = terms("en");
    for (const std::string term : {"enemy_killed", "area", "vehicle_destroyed", "missile_destroyed"})
        EXPECT_TRUE(english.contains(term)) << term;
    // The sets must be equal, so an extra term in a translation fails just as a missing one does.
    for (const auto& lang : languages) EXPECT_EQ(terms(lang), english) << lang;

    LogCapture log;
    Localization::Load(content, "zh");
    EXPECT_EQ(Localization::Get("enemy_killed"), "击毙敌人");
    // An empty log shows that loading reported no bad or repeated entry.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace platform
