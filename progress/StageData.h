#pragma once
// One stage of a level: one visit of a playable scene.
#include <array>
#include <string>

#include "platform/content/FieldVisitor.h"

namespace gyre {

struct StageData {
    enum class StageType { normal = 0, reward = 1, boss = 2 };

    StageType Type = StageType::normal;
    std::string name;   // unique; progress moves between level sets by it
    std::string scene;  // scene to load; reward stages always load the bonus scene
    int pieceCount = 0;
    bool tryWeapon = false;

    bool NotRewardState() const { return Type != StageType::reward; }

    void Reflect(platform::FieldVisitor& v) {
        v.Field("Type", Type);
        v.Field("name", name);
        v.Field("scene", scene);
        v.Field("pieceCount", pieceCount);
        v.Field("tryWeapon", tryWeapon);
        v.Limit("pieceCount", pieceCount, 0, kMaxStagePieces);
    }
    static constexpr int kMaxStagePieces = 1'000'000;
};

}  // namespace gyre

template <>
struct platform::EnumNames<gyre::StageData::StageType> {
    static constexpr std::array<EnumEntry, 3> entries{{{"normal", 0}, {"reward", 1}, {"boss", 2}}};
};
