#pragma once
// The player's place in the level set (level, stage and playthrough count, all saved), moving on
// after each won stage and wrapping round after the last level; the A, B and C variants of the
// level set and the pool of stages for endless mode.
#include <string>
#include <string_view>
#include <vector>

#include "progress/LevelData.h"

namespace gyre {

class LevelManager {
public:
    static constexpr std::string_view currentLevelIdKey = "currentLevelId";
    static constexpr std::string_view currentStageIdKey = "currentStageId";
    static constexpr std::string_view currentPlaythroughCountKey = "currentPlaythroughCount";
    // Which set the two stored indices point into (0 A, 1 B, 2 C); a save without it is the A set's.
    static constexpr std::string_view currentLevelSetKey = "currentLevelSet";
    // Bounds of what a save may hold for the playthrough count, and of the global stage counter.
    static constexpr int kMaxPlaythroughCount = 1'000'000;
    static constexpr int kMaxGlobalIndex = 1'000'000'000;
    static constexpr int kMaxEndlessRewardStages = 6;

    using LevelList = std::vector<LevelData>;

    // The authored set, taken from the global record on first use.
    static const LevelList& aTestLevels();
    // The authored non-reward stages with a new reward stage just before the last of them.
    static const LevelList& bTestLevels();
    // The authored non-reward stages only.
    static const LevelList& cTestLevels();
    // The active set; empty until Init.
    static const LevelList& Levels();

    // Makes the set the stored position was written for active, so that a later run reads the
    // indices against the same stages (an older save, without the set, is the authored set's).
    static void Init();
    // Each does nothing when its set is already active.
    static void SwitchToATest();
    static void SwitchToBTest();
    static void SwitchToCTest();

    static int currentLevelIndex();
    static int currentStageIndex();
    static int CurrentPlaythroughCount();
    static void Playthrough();

    static const LevelData* GetLevel(int levelId);
    static const LevelData* currentLevel();
    static const StageData* GetStage(int levelId, int stageId);
    static const StageData* currentStage();
    static bool IsEndless();
    static const StageData* lastStage();
    static const StageData* GetStage(std::string_view name);
    static std::string CurLevelNum();

    static const StageData* NextStage();
    static const LevelData* NextLevel();
    static void SetCurrentStage(std::string_view name, bool isSkipBonus);
    static void SetCurrentWithSceneName(std::string_view sceneName);
    static void ClearStageProgress();

    static int GetStagesCountWithNotBound(int levelId);
    static int TotalCount();
    // Scales enemy damage and coin rewards.
    static int globalIndex();
    // Every stage of the active set, but only the first six reward stages.
    static const std::vector<const StageData*>& AllStages();

    // Endless stages won since the player last went back to the start scene.
    static int endlessIndex();
    static void endlessIndex(int value);

    // Forgets the level sets and caches, for content that was loaded again; the next use takes
    // the authored set afresh and the active set is empty until Init.
    static void Reset();
};

}  // namespace gyre
