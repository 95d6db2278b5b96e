/*
 * Checks how the level manager keeps the player's place in a set of levels and carries it from one
 * set to another. The authored set is A; B has one made reward stage before each level's last
 * stage instead of the authored ones, and C has no reward stages. Init makes a set active, and the
 * place is kept in the store as level, stage and playthrough count. Tests imitate a later run by
 * calling Reset, Init and a switch function on the same store. A place outside the active set
 * means endless mode.
 */
#include "progress/LevelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressTest.h"
#include "platform/log/Log.h"

namespace gyre::testing {
namespace {

using Layout = std::vector<std::vector<std::string>>;

// Levels are written as short lists of names and places go straight into the store, so a test can
// begin from places that playing on would not reach, such as negative indexes.
class LevelManagerTest : public ProgressTest {
protected:
    // Writes a level set: a stage name starting with "*" is a reward stage (the "*" is dropped),
    // with "!" a boss stage; each other stage plays the scene "SC " + its name.
    void WriteLevels(const Layout& layout) {
        std::string levels;
        for (const auto& stages : layout) {
            std::string list;
            for (const std::string& entry : stages) {
                const bool reward = entry.starts_with("*");
                const bool boss = entry.starts_with("!");
                const std::string name = reward || boss ? entry.substr(1) : entry;
                const std::string type = reward ? "reward" : boss ? "boss" : "normal";
                // A reward stage gets an empty scene name.
                list += (list.empty() ? "" : ", ") + std::string(R"({"Type": ")") + type + R"(", "name": ")" + name +
                        R"(", "scene": ")" + (reward ? "" : "SC " + name) + R"("})";
            }
            levels += (levels.empty() ? "" : ", ") + std::string(R"({"Stages": [)") + list + "]}";
        }
        WriteGlobal(R"("Levels": [)" + levels + "]");
        // The active set is empty before Init, so without this call each place would count as
        // endless.
        LevelManager::Init();
    }
    // A position as a save from before the set was stored writes it: counted in the authored set.
    void At(int level, int stage, int playthrough = 0) {
        // A set left in the store by an earlier switch would change what the indexes below refer
        // to.
        store().DeleteKey("currentLevelSet");
        store().SetInt("currentLevelId", level);
        store().SetInt("currentStageId", stage);
        store().SetInt("currentPlaythroughCount", playthrough);
    }
    // Gives the names back in the notation of the layouts, with "*" for a reward stage, so one
    // comparison covers both order and kind. A boss stage gets no mark.
    static std::vector<std::string> Names(const LevelData& level) {
        std::vector<std::string> names;
        for (const StageData& stage : level.Stages) {
            names.push_back((stage.NotRewardState() ? "" : "*") + stage.name);
        }
        return names;
    }
    // Turns a null stage into "none", so tables can expect it like a name.
    static std::string Name(const StageData* stage) { return stage ? stage->name : "none"; }
};

// The reward stage is third, which puts Gamma at index 3 in A and in B but at 2 in C.
const Layout kExample = {{"Alpha", "Beta", "*Treasure", "Gamma"}};

TEST_F(LevelManagerTest, BAndCSetsAreBuiltFromTheNonRewardStages) {
    WriteLevels(kExample);
    EXPECT_EQ(Names(LevelManager::bTestLevels()[0]),
              (std::vector<std::string>{"Alpha", "Beta", "*Gamma bonus", "Gamma"}));
    EXPECT_EQ(Names(LevelManager::cTestLevels()[0]), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(Names(LevelManager::aTestLevels()[0]), (std::vector<std::string>{"Alpha", "Beta", "*Treasure", "Gamma"}));
    // The made stage is named after Gamma, the stage it stands before, and takes nothing from the
    // authored Treasure.
    const StageData& bonus = LevelManager::bTestLevels()[0].Stages[2];
    EXPECT_TRUE(bonus.scene.empty());
    EXPECT_EQ(bonus.pieceCount, 0);
    EXPECT_FALSE(bonus.tryWeapon);
}

TEST_F(LevelManagerTest, TheActiveSetIsEmptyUntilInit) {
    WriteGlobal(R"("Levels": [{"Stages": [{"name": "Only", "scene": "SC Only"}]}])");
    // Only the global data is written here, without Init; with no levels, even place 0/0 lies
    // outside the set.
    EXPECT_TRUE(LevelManager::Levels().empty());
    EXPECT_TRUE(LevelManager::IsEndless());
    LevelManager::Init();
    // The addresses are compared: the active set is the authored one itself, not a copy.
    EXPECT_EQ(&LevelManager::Levels(), &LevelManager::aTestLevels());
    EXPECT_EQ(LevelManager::CurLevelNum(), "Only");
}

TEST_F(LevelManagerTest, NextStageMovesOnAndWrapsWithThePlaythroughCount) {
    WriteLevels({{"a1", "a2", "a3"}, {"b1", "b2", "b3"}});
    struct Case {
        int level, stage;
        std::string returned;
        int levelAfter, stageAfter, playthroughAfter;
    };
    // Past a level's last stage comes the first stage of the next level. Past the last stage of
    // all, the place goes back to 0/0 and the playthrough count rises, but the call returns null,
    // so null here marks a finished set and not a failed move.
    const Case cases[] = {
        {0, 0, "a2", 0, 1, 0},
        {0, 2, "b1", 1, 0, 0},
        {1, 1, "b3", 1, 2, 0},
        {1, 2, "none", 0, 0, 1},
    };
    for (const Case& c : cases) {
        At(c.level, c.stage);
        EXPECT_EQ(Name(LevelManager::NextStage()), c.returned) << c.level << "/" << c.stage;
        EXPECT_EQ(LevelManager::currentLevelIndex(), c.levelAfter) << c.level << "/" << c.stage;
        EXPECT_EQ(LevelManager::currentStageIndex(), c.stageAfter) << c.level << "/" << c.stage;
        EXPECT_EQ(LevelManager::CurrentPlaythroughCount(), c.playthroughAfter) << c.level << "/" << c.stage;
    }
}

TEST_F(LevelManagerTest, NextLevelWrapsToTheFirstLevel) {
    WriteLevels({{"a1"}, {"b1"}});
    At(0, 0);
    EXPECT_EQ(LevelManager::NextLevel(), &LevelManager::Levels()[1]);
    // Goes on from level 1, where the call before left the place. As with NextStage, the wrap
    // returns null although the place is valid again.
    EXPECT_EQ(LevelManager::NextLevel(), nullptr);
    EXPECT_EQ(LevelManager::currentLevelIndex(), 0);
    EXPECT_EQ(LevelManager::CurrentPlaythroughCount(), 1);
}

TEST_F(LevelManagerTest, GlobalIndexCountsPlaythroughsAndEarlierNonRewardStages) {
    // 4, 5, 6 and 5 non-reward stages: 20 in all; reward stages of earlier levels do not count.
    WriteLevels({{"1a", "1b", "*1r", "1c", "1d"},
                 {"2a", "2b", "2c", "*2r", "2d", "2e"},
                 {"3a", "3b", "3c", "3d", "3e", "!3f"},
                 {"4a", "*4r", "4b", "4c", "4d", "4e"}});
    // The boss stage 3f counts like a normal one, which makes six in the third level.
    EXPECT_EQ(LevelManager::TotalCount(), 20);
    struct Case {
        int level, stage, playthrough, expected;
    };
    // The stage index is added as it stands, so reward stages count within the current level: 0/3
    // in playthrough 1 gives 20 + 0 + 3 = 23, though only two non-reward stages come before it.
    const Case cases[] = {
        {3, 2, 2, 57},  // 2 x 20 + 15 + 2: the reward stage before stage 2 of the current level counts
        {0, 0, 0, 0},
        {1, 0, 0, 4},
        {0, 3, 1, 23},
    };
    for (const Case& c : cases) {
        At(c.level, c.stage, c.playthrough);
        EXPECT_EQ(LevelManager::globalIndex(), c.expected) << c.level << "/" << c.stage << " x" << c.playthrough;
    }
}

TEST_F(LevelManagerTest, SwitchingSetsKeepsThePlayersStageByName) {
    struct Case {
        const char* what;
        int stageBefore;
        void (*switchTo)();
        int stageAfter;
    };
    // Treasure exists in neither B nor C, so the place first moves on to Gamma and is then looked
    // up by that name: index 3 in B, behind the made reward stage, and 2 in C.
    const Case cases[] = {
        {"B from a reward stage advances past it first", 2, LevelManager::SwitchToBTest, 3},
        {"C from Beta", 1, LevelManager::SwitchToCTest, 1},
        {"C from the reward stage lands on Gamma", 2, LevelManager::SwitchToCTest, 2},
        {"B from Gamma", 3, LevelManager::SwitchToBTest, 3},
    };
    for (const Case& c : cases) {
        // Reset comes first so that the set chosen by the former case does not carry over. The
        // place is stored before Init runs, as a save would be found at the start of a run.
        LevelManager::Reset();
        At(0, c.stageBefore);
        WriteLevels(kExample);
        c.switchTo();
        EXPECT_EQ(LevelManager::currentLevelIndex(), 0) << c.what;
        EXPECT_EQ(LevelManager::currentStageIndex(), c.stageAfter) << c.what;
        EXPECT_EQ(Name(LevelManager::currentStage()), c.stageAfter == 1 ? "Beta" : "Gamma") << c.what;
    }
    // And back to the authored set.
    LevelManager::SwitchToATest();
    // The last case ended on Gamma in B, so going back has to find it at index 3 of A.
    EXPECT_EQ(&LevelManager::Levels(), &LevelManager::aTestLevels());
    EXPECT_EQ(Name(LevelManager::currentStage()), "Gamma");
    EXPECT_EQ(LevelManager::currentStageIndex(), 3);
}

// A run that starts again on the same save, in the same set, goes on with the stage after the last
// one passed, whatever the set; the reward stages sit at different places in A and B.
TEST_F(LevelManagerTest, ALaterRunGoesOnWhereTheLastStoppedInEverySet) {
    const Layout layout = {{"Alpha", "*Treasure", "Beta", "Gamma"}, {"Delta", "Epsilon", "Zeta"}};
    struct Variant {
        const char* name;
        void (*switchTo)();
    };
    const Variant variants[] = {{"A", LevelManager::SwitchToATest},
                                {"B", LevelManager::SwitchToBTest},
                                {"C", LevelManager::SwitchToCTest}};
    for (const Variant& v : variants) {
        store().DeleteAll();
        LevelManager::Reset();
        WriteLevels(layout);
        v.switchTo();
        // The sets differ in length: 7 stages in A, 8 in B with one made reward stage per level, 6
        // in C. One NextStage per stage therefore ends each variant exactly one playthrough later,
        // back on Alpha.
        const int stages = static_cast<int>(LevelManager::Levels()[0].Stages.size() +
                                            LevelManager::Levels()[1].Stages.size());
        for (int passed = 1; passed <= stages; ++passed) {
            const std::string last = Name(LevelManager::currentStage());
            LevelManager::NextStage();
            const std::string next = Name(LevelManager::currentStage());
            // Name and indexes are noted before the restart, to be compared with what the new run
            // finds in the store.
            const int level = LevelManager::currentLevelIndex(), stage = LevelManager::currentStageIndex();
            // The next run: the same store, the sets built again, the level controller's start.
            LevelManager::Reset();
            LevelManager::Init();
            // Switching to the set the place was stored in must not move it, not even from a
            // reward stage such as "Gamma bonus" in B; moving past a reward stage is only for a
            // change of set.
            v.switchTo();
            const std::string what = std::string(v.name) + " after " + std::to_string(passed) + " (" + last + ")";
            EXPECT_EQ(Name(LevelManager::currentStage()), next) << what;
            EXPECT_EQ(LevelManager::currentLevelIndex(), level) << what;
            EXPECT_EQ(LevelManager::currentStageIndex(), stage) << what;
            if (passed < stages) {
                EXPECT_NE(Name(LevelManager::currentStage()), last) << what;
            }
        }
        EXPECT_EQ(LevelManager::CurrentPlaythroughCount(), 1) << v.name;
        EXPECT_EQ(Name(LevelManager::currentStage()), "Alpha") << v.name;
    }
}

// The set a run chooses may differ from the last run's: the stage is found by its name.
TEST_F(LevelManagerTest, ALaterRunInAnotherSetFindsTheStageByName) {
    const Layout layout = {{"Alpha", "*Treasure", "Beta", "Gamma"}};
    struct Case {
        const char* what;
        void (*first)();
        int passed;
        void (*second)();
        const char* expected;
        int stageAfter;
    };
    // B runs Alpha, Beta, "Gamma bonus", Gamma, so three steps reach Gamma and two reach the
    // reward stage. A has Treasure second, so two steps there reach Beta at index 2, which is
    // index 1 in B.
    const Case cases[] = {
        {"B, on Gamma, then A", LevelManager::SwitchToBTest, 3, LevelManager::SwitchToATest, "Gamma", 3},
        {"B, on its reward stage, then A goes past it", LevelManager::SwitchToBTest, 2, LevelManager::SwitchToATest,
         "Gamma", 3},
        {"A, on Beta, then B", LevelManager::SwitchToATest, 2, LevelManager::SwitchToBTest, "Beta", 1},
        {"C, on Beta, then B", LevelManager::SwitchToCTest, 1, LevelManager::SwitchToBTest, "Beta", 1},
    };
    for (const Case& c : cases) {
        store().DeleteAll();
        WriteLevels(layout);
        c.first();
        for (int i = 0; i < c.passed; ++i) LevelManager::NextStage();
        LevelManager::Reset();
        LevelManager::Init();
        c.second();
        EXPECT_EQ(Name(LevelManager::currentStage()), c.expected) << c.what;
        EXPECT_EQ(LevelManager::currentStageIndex(), c.stageAfter) << c.what;
    }
}

// A save from before the set was kept, or with a damaged set, is read in the authored set.
TEST_F(LevelManagerTest, ASaveWithoutOrWithADamagedSetIsTheAuthoredSets) {
    const Layout layout = {{"Alpha", "*Treasure", "Beta", "Gamma"}};
    // 0 stands for a save with no set stored at all; the others are stored and name no known set.
    for (const int stored : {-1, 0, 3, 99}) {
        At(0, 2);
        if (stored != 0) store().SetInt("currentLevelSet", stored);
        WriteLevels(layout);
        EXPECT_EQ(&LevelManager::Levels(), &LevelManager::aTestLevels()) << stored;
        LevelManager::SwitchToBTest();
        // Index 2 is Beta in A but the made reward stage in B. Finding Beta at index 1 after the
        // switch shows that the stored index was read in the authored set.
        EXPECT_EQ(Name(LevelManager::currentStage()), "Beta") << stored;
        EXPECT_EQ(LevelManager::currentStageIndex(), 1) << stored;
    }
}

TEST_F(LevelManagerTest, SwitchingInEndlessModeDoesNothing) {
    WriteLevels(kExample);
    // The example has a single level, so level 4 is endless: there is no current stage whose name
    // could be looked up in the other set.
    At(4, 0);
    LevelManager::SwitchToCTest();
    EXPECT_EQ(&LevelManager::Levels(), &LevelManager::aTestLevels());
    EXPECT_EQ(LevelManager::currentLevelIndex(), 4);
}

TEST_F(LevelManagerTest, FindingAStageByNameOrScene) {
    // "shared" is a reward stage in the first level and a normal one in the second, so the lookups
    // below show which match they take.
    WriteLevels({{"x1", "*shared", "x2"}, {"y1", "shared", "y2"}, {"z1", "*bonus z", "z2"}});
    At(0, 0);
    LevelManager::SetCurrentStage("shared", false);  // the last level with a match wins
    EXPECT_EQ(LevelManager::currentLevelIndex(), 1);
    EXPECT_EQ(LevelManager::currentStageIndex(), 1);
    // From "bonus z" at 2/1 the place goes to z2 at 2/2; with false, as below, it stays on the
    // reward stage.
    LevelManager::SetCurrentStage("bonus z", true);  // a reward stage is skipped over
    EXPECT_EQ(LevelManager::currentLevelIndex(), 2);
    EXPECT_EQ(LevelManager::currentStageIndex(), 2);
    LevelManager::SetCurrentStage("bonus z", false);
    EXPECT_EQ(LevelManager::currentStageIndex(), 1);
    LevelManager::SetCurrentStage("nowhere", false);  // unknown: stays
    EXPECT_EQ(LevelManager::currentLevelIndex(), 2);
    EXPECT_EQ(LevelManager::currentStageIndex(), 1);
    LevelManager::SetCurrentWithSceneName("SC y2");
    EXPECT_EQ(LevelManager::currentLevelIndex(), 1);
    EXPECT_EQ(LevelManager::currentStageIndex(), 2);
    EXPECT_EQ(Name(LevelManager::GetStage("shared")), "shared");
    // GetStage returns the first match, in level 0, whereas SetCurrentStage above settled on the
    // last one.
    EXPECT_EQ(LevelManager::GetStage("shared"), &LevelManager::Levels()[0].Stages[1]);
    EXPECT_EQ(Name(LevelManager::lastStage()), "shared");
    LevelManager::ClearStageProgress();
    EXPECT_EQ(LevelManager::lastStage(), nullptr);
    // Clearing the progress takes away the last stage but leaves the level where it was.
    EXPECT_EQ(LevelManager::currentLevelIndex(), 1);
}

TEST_F(LevelManagerTest, EndlessPoolTakesOnlyTheFirstSixRewardStages) {
    Layout layout;
    // Five levels with two reward stages each make ten, four more than the pool takes.
    for (int level = 0; level < 5; ++level) {
        const std::string n = std::to_string(level);
        layout.push_back({"s" + n + "a", "*r" + n + "a", "s" + n + "b", "*r" + n + "b"});
    }
    WriteLevels(layout);
    std::vector<std::string> pool;
    for (const StageData* stage : LevelManager::AllStages()) pool.push_back(stage->name);
    // The six are used up by r2b, so levels 3 and 4 give only their normal stages; the order of
    // the levels is kept.
    EXPECT_EQ(pool, (std::vector<std::string>{"s0a", "r0a", "s0b", "r0b", "s1a", "r1a", "s1b", "r1b", "s2a", "r2a",
                                              "s2b", "r2b", "s3a", "s3b", "s4a", "s4b"}));
    EXPECT_EQ(&LevelManager::AllStages(), &LevelManager::AllStages());
}

TEST_F(LevelManagerTest, PositionBeyondTheSetIsEndlessAndStaysPut) {
    WriteLevels({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
    struct Case {
        int level, stage;
    };
    // Too high or negative, in the level or in the stage: all four are endless. NextStage and
    // NextLevel return null here without touching the place or the playthrough count, unlike the
    // null they return on a wrap.
    for (const Case& c : {Case{7, 0}, Case{2, 5}, Case{-1, 0}, Case{0, -2}}) {
        At(c.level, c.stage);
        EXPECT_TRUE(LevelManager::IsEndless()) << c.level << "/" << c.stage;
        EXPECT_EQ(LevelManager::NextStage(), nullptr);
        EXPECT_EQ(LevelManager::NextLevel(), nullptr);
        EXPECT_EQ(LevelManager::currentLevelIndex(), c.level);
        EXPECT_EQ(LevelManager::currentStageIndex(), c.stage);
        EXPECT_EQ(LevelManager::CurrentPlaythroughCount(), 0);
        EXPECT_EQ(LevelManager::CurLevelNum(), "");
    }
    LevelManager::endlessIndex(4);
    EXPECT_EQ(LevelManager::endlessIndex(), 4);
}

TEST_F(LevelManagerTest, ALevelOfOnlyRewardStagesCannotTakeTheBSetsStage) {
    WriteLevels({{"a", "b"}, {"*r"}});
    // Capturing starts after Init has run, so the message has to come from asking for the B set
    // below.
    platform::LogCapture log;
    // The level stays in the set with no stages, so level indexes still match those of the
    // authored set.
    EXPECT_TRUE(LevelManager::bTestLevels()[1].Stages.empty());
    EXPECT_EQ(Names(LevelManager::bTestLevels()[0]), (std::vector<std::string>{"a", "*b bonus", "b"}));
    // The log counts levels from 0, so this is the second level.
    EXPECT_TRUE(log.Contains("level 1"));
}

}  // namespace
}  // namespace gyre::testing
