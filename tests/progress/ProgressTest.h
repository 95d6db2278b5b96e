#pragma once
// A world with an empty settings store in memory, reading the shipped content or a small
// content folder written by the test.
#include <memory>
#include <optional>
#include <string>

#include "ContentFolder.h"
#include "TestWorld.h"
#include "platform/content/Assets.h"
#include "platform/store/Settings.h"
#include "progress/LevelManager.h"

namespace gyre::testing {

class ProgressTest : public TestWorld {
protected:
    ProgressTest() : previousRoot_(platform::Assets::Root()) {
        platform::Settings::Use(platform::Store::InMemory());
        platform::Assets::Root(GYRE_SOURCE_DIR "/content");
        LevelManager::Reset();
    }
    ~ProgressTest() override {
        LevelManager::Reset();
        platform::Settings::Reset();
        folder_.reset();
        platform::Assets::Root(previousRoot_);
    }

    platform::Store& store() { return platform::Settings::Current(); }

    // Switches to a content folder of the test's own, with a data manager over "Global Data".
    ContentFolder& OwnContent() {
        if (!folder_) {
            folder_.emplace();
            folder_->Write("templates/SYS Data Manager.json",
                           R"({"name": "SYS Data Manager", "components": [{"type": "DataManager",
                               "globalData": "record:Global Data"}]})");
        }
        return *folder_;
    }

    // A weapon record "Weapon <name>".
    void WriteWeapon(const std::string& name, int price = 0, int unlockPiece = 0) {
        OwnContent().Write("data/Weapon " + name + ".json",
                           R"({"type": "WeaponData", "name": ")" + name + R"(", "price": )" +
                               std::to_string(price) + R"(, "unlockPiece": )" + std::to_string(unlockPiece) +
                               R"(, "bulletPrefab": "PF Bullet Test"})");
    }
    void WriteBuff(const std::string& assetName) {
        OwnContent().Write("data/" + assetName + ".json", R"({"type": "BuffData", "desc": ")" + assetName + R"("})");
    }
    // `fields` is the body of the global record after its type.
    void WriteGlobal(const std::string& fields) {
        OwnContent().Write("data/Global Data.json", R"({"type": "GlobalData", )" + fields + "}");
        LevelManager::Reset();
    }

private:
    std::string previousRoot_;
    std::optional<ContentFolder> folder_;
};

}  // namespace gyre::testing
