/*
 * Keeps the player's place as stored level and stage indices, read against whichever of three
 * level lists is active. The lists are built when first asked for and live in one static State
 * together with the pointers into them. Init has to run before a stage can be found: until then
 * Levels is empty, currentStage is null, and NextStage and the SwitchTo calls do nothing. Progress
 * runs from NextStage to NextLevel to Playthrough, and each write of an index also records the set
 * it belongs to.
 */
#include "progress/LevelManager.h"

#include <algorithm>
#include <optional>

#include "platform/log/Log.h"
#include "platform/store/Settings.h"
#include "progress/DataManager.h"

namespace gyre {
namespace {

using LevelList = LevelManager::LevelList;

// `active` and `allStages` point into the three lists, so a list must not be changed or rebuilt
// while they refer to it.
struct State {
    std::optional<LevelList> a;
    std::optional<LevelList> b;
    std::optional<LevelList> c;
    const LevelList* active = nullptr;
    std::vector<const StageData*> allStages;
    int endlessIndex = 0;
};

State& TheState() {
    static State state;
    return state;
}

const LevelList& Empty() {
    static const LevelList empty;
    return empty;
}

platform::Store& Store() { return platform::Settings::Current(); }

std::vector<StageData> NonRewardStages(const LevelData& level) {
    std::vector<StageData> stages;
    for (const StageData& stage : level.Stages) {
        if (stage.NotRewardState()) stages.push_back(stage);
    }
    return stages;
}

// Variants are made from a copy of the authored levels, so the A set never changes.
LevelList BuildB(LevelList levels) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::vector<StageData> stages = NonRewardStages(levels[i]);
        // A level left with no stages is logged but kept, so later levels have the same index in
        // every set.
        if (stages.empty()) {
            platform::Log::Error("LevelManager: level " + std::to_string(i) +
                                 " has no stage to put the B set's reward stage before");
        } else {
            StageData bonus;
            bonus.Type = StageData::StageType::reward;
            bonus.name = stages.back().name + " bonus";
            // Stages 1, 2, 3 become 1, 2, "3 bonus", 3. The iterator needs at least one stage,
            // which the check above ensures.
            stages.insert(stages.end() - 1, std::move(bonus));
        }
        levels[i] = LevelData(std::move(stages));
    }
    return levels;
}

LevelList BuildC(LevelList levels) {
    for (LevelData& level : levels) level = LevelData(NonRewardStages(level));
    return levels;
}

enum class SetId { a = 0, b = 1, c = 2 };

// Builds no more than it must: asking for B or C also builds A, their source, but not the other
// variant.
const LevelList& SetOf(SetId id) {
    switch (id) {
        case SetId::b: return LevelManager::bTestLevels();
        case SetId::c: return LevelManager::cTestLevels();
        case SetId::a: break;
    }
    return LevelManager::aTestLevels();
}

// Tells the sets apart by address, not content. A is also the answer while no set is active, so an
// index stored then is recorded as belonging to A.
SetId ActiveSetId() {
    const State& state = TheState();
    if (state.b && state.active == &*state.b) return SetId::b;
    if (state.c && state.active == &*state.c) return SetId::c;
    return SetId::a;
}

// The indices only mean something together with the set they were counted in.
void StoreLevelSet() { Store().SetInt(LevelManager::currentLevelSetKey, static_cast<int>(ActiveSetId())); }
void StoreLevelIndex(int index) {
    Store().SetInt(LevelManager::currentLevelIdKey, index);
    StoreLevelSet();
}
void StoreStageIndex(int index) {
    Store().SetInt(LevelManager::currentStageIdKey, index);
    StoreLevelSet();
}

// Carries the player over by stage name, since the same stage can have another index in the new
// set: on stage 3 of 1, 2, 3 the A index is 2, while in B's 1, 2, "3 bonus", 3 it becomes 3. With
// no current stage, as in endless mode, there is no name to carry and the active set stays.
void SwitchTo(const LevelList& levels) {
    State& state = TheState();
    // Again on the active set would step off a reward stage the player has not played yet.
    if (state.active == &levels) return;
    if (!LevelManager::currentStage()) return;
    // The pool points at stages of the set being left; AllStages refills it from the new one.
    state.allStages.clear();
    // A reward stage may have no counterpart in the new set, so the player is first moved on to
    // the stage after it.
    if (!LevelManager::currentStage()->NotRewardState()) LevelManager::NextStage();
    const StageData* stage = LevelManager::currentStage();
    const std::string name = stage ? stage->name : std::string();
    // Must come before the search, which looks through the active set and stores that set's id
    // with the indices.
    state.active = &levels;
    LevelManager::SetCurrentStage(name, true);
}

// The search of SetCurrentStage and SetCurrentWithSceneName: the last level with a match wins,
// and only the first match of a level counts.
template <class Matches>
void MoveToMatch(Matches matches, bool skipReward) {
    // When nothing matches, nothing is stored and the position stays as it was.
    const LevelList& levels = LevelManager::Levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::vector<StageData>& stages = levels[i].Stages;
        for (std::size_t j = 0; j < stages.size(); ++j) {
            if (!matches(stages[j])) continue;
            StoreLevelIndex(static_cast<int>(i));
            StoreStageIndex(static_cast<int>(skipReward && !stages[j].NotRewardState() ? j + 1 : j));
            break;
        }
    }
}

}  // namespace

const LevelList& LevelManager::aTestLevels() {
    State& state = TheState();
    // Taken as a copy and remembered even when empty, so content that arrives after a first call
    // with none is seen only after Reset.
    if (!state.a) state.a = DataManager::GlobalData().Levels;
    return *state.a;
}

const LevelList& LevelManager::bTestLevels() {
    State& state = TheState();
    if (!state.b) state.b = BuildB(aTestLevels());
    return *state.b;
}

const LevelList& LevelManager::cTestLevels() {
    State& state = TheState();
    if (!state.c) state.c = BuildC(aTestLevels());
    return *state.c;
}

const LevelList& LevelManager::Levels() {
    const State& state = TheState();
    return state.active ? *state.active : Empty();
}

void LevelManager::Init() {
    // A repeated call keeps the active set, unless that set is empty.
    if (!Levels().empty()) return;
    // A damaged value reads as the authored set, as a save from before the set was stored.
    const int stored = Store().GetInt(currentLevelSetKey, 0, 0, 2);
    TheState().active = &SetOf(static_cast<SetId>(stored));
}

void LevelManager::SwitchToATest() { SwitchTo(aTestLevels()); }
void LevelManager::SwitchToBTest() { SwitchTo(bTestLevels()); }
void LevelManager::SwitchToCTest() { SwitchTo(cTestLevels()); }

int LevelManager::currentLevelIndex() { return Store().GetInt(currentLevelIdKey, 0); }
int LevelManager::currentStageIndex() { return Store().GetInt(currentStageIdKey, 0); }
// A damaged count reads 0: the stage counter built on it must stay in range.
int LevelManager::CurrentPlaythroughCount() {
    return Store().GetInt(currentPlaythroughCountKey, 0, 0, kMaxPlaythroughCount);
}
void LevelManager::Playthrough() { Store().SetInt(currentPlaythroughCountKey, CurrentPlaythroughCount() + 1); }

const LevelData* LevelManager::GetLevel(int levelId) {
    const LevelList& levels = Levels();
    // A negative index (a damaged save) is outside the list as well.
    if (levelId < 0 || static_cast<std::size_t>(levelId) >= levels.size()) return nullptr;
    return &levels[static_cast<std::size_t>(levelId)];
}

const LevelData* LevelManager::currentLevel() { return GetLevel(currentLevelIndex()); }

const StageData* LevelManager::GetStage(int levelId, int stageId) {
    const LevelData* level = GetLevel(levelId);
    if (!level || stageId < 0 || static_cast<std::size_t>(stageId) >= level->Stages.size()) return nullptr;
    return &level->Stages[static_cast<std::size_t>(stageId)];
}

const StageData* LevelManager::currentStage() { return GetStage(currentLevelIndex(), currentStageIndex()); }

// Endless mode has no flag of its own: it holds whenever the indices name no stage, which includes
// the time before Init.
bool LevelManager::IsEndless() { return currentStage() == nullptr; }

// Looks no further back than the current level, so a level's first stage has no last stage.
const StageData* LevelManager::lastStage() {
    const int stage = currentStageIndex();
    return stage <= 0 ? nullptr : GetStage(currentLevelIndex(), stage - 1);
}

// The first match in play order wins here, unlike in SetCurrentStage, where a later level takes
// precedence.
const StageData* LevelManager::GetStage(std::string_view name) {
    for (const LevelData& level : Levels()) {
        for (const StageData& stage : level.Stages) {
            if (stage.name == name) return &stage;
        }
    }
    return nullptr;
}

std::string LevelManager::CurLevelNum() {
    const StageData* stage = currentStage();
    return stage ? stage->name : std::string();
}

// From the last stage of level 0 this stores stage 0, then level 1, and returns that level's first
// stage. After the last level it returns null although the position has wrapped to the start, so
// null does not by itself mean that there is no current stage.
const StageData* LevelManager::NextStage() {
    if (!currentStage()) return nullptr;
    const int next = currentStageIndex() + 1;
    if (const StageData* stage = GetStage(currentLevelIndex(), next)) {
        StoreStageIndex(next);
        return stage;
    }
    // NextLevel leaves the stage index alone; without this the new level would begin at the old
    // level's stage number.
    StoreStageIndex(0);
    const LevelData* level = NextLevel();
    return level && !level->Stages.empty() ? &level->Stages.front() : nullptr;
}

const LevelData* LevelManager::NextLevel() {
    if (!currentStage()) return nullptr;
    const int next = currentLevelIndex() + 1;
    StoreLevelIndex(next);
    if (static_cast<std::size_t>(next) >= Levels().size()) {
        // Past the last level the place wraps to the first and one more playthrough is counted,
        // which keeps globalIndex rising.
        StoreLevelIndex(0);
        Playthrough();
        return nullptr;
    }
    return GetLevel(next);
}

void LevelManager::SetCurrentStage(std::string_view name, bool isSkipBonus) {
    MoveToMatch([&](const StageData& stage) { return stage.name == name; }, isSkipBonus);
}

void LevelManager::SetCurrentWithSceneName(std::string_view sceneName) {
    MoveToMatch([&](const StageData& stage) { return stage.scene == sceneName; }, true);
}

void LevelManager::ClearStageProgress() { StoreStageIndex(0); }

int LevelManager::GetStagesCountWithNotBound(int levelId) {
    const LevelData* level = GetLevel(levelId);
    if (!level) return 0;
    int count = 0;
    for (const StageData& stage : level->Stages) count += stage.NotRewardState() ? 1 : 0;
    return count;
}

int LevelManager::TotalCount() {
    int total = 0;
    for (std::size_t i = 0; i < Levels().size(); ++i) total += GetStagesCountWithNotBound(static_cast<int>(i));
    return total;
}

int LevelManager::globalIndex() {
    long long before = 0;
    // The cap ends the loop at the list's size even when the stored level index is far too large.
    const int current = std::min(currentLevelIndex(), static_cast<int>(Levels().size()));
    for (int level = 0; level < current; ++level) before += GetStagesCountWithNotBound(level);
    // Wide sums, kept from 0 up: a negative counter would turn enemy hits into healing.
    const long long index =
        static_cast<long long>(CurrentPlaythroughCount()) * TotalCount() + before + currentStageIndex();
    return static_cast<int>(std::clamp(index, 0LL, static_cast<long long>(kMaxGlobalIndex)));
}

const std::vector<const StageData*>& LevelManager::AllStages() {
    std::vector<const StageData*>& pool = TheState().allStages;
    // An empty pool counts as not built, so a call before Init does not fix an empty result.
    if (!pool.empty()) return pool;
    int rewards = 0;
    for (const LevelData& level : Levels()) {
        for (const StageData& stage : level.Stages) {
            // The counter moves for reward stages alone, as && skips it for the others: the first
            // six see 0 to 5 and pass, the seventh sees 6 and is left out.
            if (!stage.NotRewardState() && rewards++ >= kMaxEndlessRewardStages) continue;
            pool.push_back(&stage);
        }
    }
    return pool;
}

// Held in memory and not in the store, so a new run starts at 0.
int LevelManager::endlessIndex() { return TheState().endlessIndex; }
void LevelManager::endlessIndex(int value) { TheState().endlessIndex = value; }

// Stored indices and the playthrough count survive, but the endless count goes back to 0.
// References and stage pointers taken earlier are invalid after this.
void LevelManager::Reset() { TheState() = State{}; }

}  // namespace gyre
