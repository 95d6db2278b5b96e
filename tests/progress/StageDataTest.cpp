/*
 * Checks NotRewardState, whose sense is negative: it is false for a reward stage and true for
 * normal and boss stages, with only the stage's Type set.
 */
#include "progress/StageData.h"

#include <gtest/gtest.h>

namespace gyre::testing {
namespace {

TEST(StageDataTest, OnlyRewardStagesAreRewardStates) {
    struct Case {
        StageData::StageType type;
        bool notReward;
    };
    for (const Case& c : {Case{StageData::StageType::normal, true}, Case{StageData::StageType::reward, false},
                          Case{StageData::StageType::boss, true}}) {
        StageData stage;
        stage.Type = c.type;
        EXPECT_EQ(stage.NotRewardState(), c.notReward) << static_cast<int>(c.type);
    }
}

}  // namespace
}  // namespace gyre::testing
