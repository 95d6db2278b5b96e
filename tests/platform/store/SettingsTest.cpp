/*
 * Checks which store Settings::Current() hands out: the one installed with Use, or the default
 * file when none is installed. The installed store is process-wide, so each test ends with Reset.
 */
#include "platform/store/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(SettingsTest, CurrentIsTheInstalledStore) {
    auto store = Store::InMemory();
    Store* const installed = store.get();
    Settings::Use(std::move(store));
    EXPECT_EQ(&Settings::Current(), installed);
    Settings::Current().SetInt("coin", 40);
    EXPECT_EQ(installed->GetInt("coin"), 40);

    Settings::Use(Store::InMemory());
    // The new store was created while the old one still existed, so their addresses differ. The
    // old pointer is only compared, not followed.
    EXPECT_NE(&Settings::Current(), installed);
    EXPECT_FALSE(Settings::Current().HasKey("coin"));
    Settings::Reset();
}

TEST(SettingsTest, WithoutAnInstalledStoreTheDefaultFileIsOpened) {
    const fs::path data = fs::temp_directory_path() / ("gyre-settings-" + std::to_string(getpid()));
    const char* oldXdg = getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    setenv("XDG_DATA_HOME", data.c_str(), 1);

    Settings::Reset();
    const std::string expected = (data / "gyre" / "settings.db").string();
    EXPECT_EQ(Settings::Current().path(), expected);
    Settings::Current().SetInt("coin", 9);
    // Dropping the store makes the next Current() open the file again, so the 9 read below comes
    // from disk.
    Settings::Reset();
    EXPECT_TRUE(fs::exists(expected));
    EXPECT_EQ(Settings::Current().GetInt("coin"), 9);
    Settings::Reset();

    if (saved) setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    fs::remove_all(data, ec);
}

}  // namespace
}  // namespace platform
