#pragma once
// One level of a level set: its stages in play order.
#include <utility>
#include <vector>

#include "platform/content/FieldVisitor.h"
#include "progress/StageData.h"

namespace gyre {

struct LevelData {
    std::vector<StageData> Stages;

    LevelData() = default;
    explicit LevelData(std::vector<StageData> stages) : Stages(std::move(stages)) {}

    void Reflect(platform::FieldVisitor& v) { v.Field("Stages", Stages); }
};

}  // namespace gyre
