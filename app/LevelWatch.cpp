/*
 * Follows the running level frame by frame and keeps a list of how stages ended. Each Run first
 * notes a newly started bonus scene, then refreshes the stage named by LevelManager, and then
 * copies the figures of the current GameManager into level_. A different GameManager starts a new
 * record, and an outcome other than running closes it with one entry in stages_.
 */
#include "app/LevelWatch.h"

#include "core/GameManager.h"
#include "progress/LevelManager.h"
#include "progress/PlayerManager.h"
#include "screens/UIGame.h"

namespace gyre {

namespace {

RunReport::Stage Pointer() {
    RunReport::Stage at;
    const StageData* stage = LevelManager::currentStage();
    at.name = stage ? stage->name : std::string();
    // Areas count on through playthroughs of nine levels, from 1: level index 2 in playthrough 1
    // gives 2 + 9 + 1 = 12. Without a current stage the endless index supplies the stage number.
    at.area = LevelManager::currentLevelIndex() + 9 * LevelManager::CurrentPlaythroughCount() + 1;
    at.stage = stage ? LevelManager::currentStageIndex() + 1 : LevelManager::endlessIndex() + 1;
    return at;
}

}  // namespace

RunReport::Progress LevelWatch::Progress() {
    const StageData* stage = LevelManager::currentStage();
    return {LevelManager::currentLevelIndex(), LevelManager::currentStageIndex(), LevelManager::CurrentPlaythroughCount(),
            LevelManager::globalIndex(), stage ? stage->name : std::string()};
}

int LevelWatch::Passed() const {
    int passed = 0;
    // Entries are added only at an end, so whatever is not "lost" is "won" or "reward".
    for (const RunReport::Stage& stage : stages_) passed += stage.result != "lost" ? 1 : 0;
    return passed;
}

void LevelWatch::Run(platform::World& world, float) {
    // A bonus scene moves the pointer on as it starts: it is noted with the stage named before.
    if (scenes_.history().size() != scenesSeen_) {
        scenesSeen_ = scenes_.history().size();
        if (scenes_.activeScene() == UIGame::kBonusScene) {
            RunReport::Stage bonus = lastSeen_;
            bonus.scene = std::string(UIGame::kBonusScene);
            bonus.result = "reward";
            bonus.coins = PlayerManager::coin();
            stages_.push_back(bonus);
        }
    }
    // Must stay below the bonus block, which needs the value from the previous call.
    lastSeen_ = Pointer();
    GameManager* level = GameManager::instance.get();
    if (!level) return;
    // Also true for the first level seen, so level_ is filled before it is dereferenced below.
    if (watched_.get() != level) {
        watched_ = level;
        startTime_ = world.time().time();
        endedAt_.reset();
        level_ = RunReport::Level{};
        level_->scene = scenes_.history().empty() ? std::string() : scenes_.history().back();
        current_ = lastSeen_;
        current_.scene = level_->scene;
        noted_ = false;
    }
    RunReport::Level& out = *level_;
    const GameManager::Outcome outcome = level->LevelOutcome();
    out.result = outcome == GameManager::Outcome::Won ? "won" : outcome == GameManager::Outcome::Lost ? "lost" : "running";
    out.seconds = outcome == GameManager::Outcome::Running ? world.time().time() - startTime_
                                                           : level->OutcomeSeconds() - startTime_;
    out.kills = level->enemyKillCount;
    out.enemies = level->enemyCount;
    out.vehicles = level->vehicleDestroyCount;
    out.vehicleCount = level->vehicleCount;
    out.hp = PlayerManager::currentHP();
    out.shields = PlayerManager::currentShieldCount();
    out.shots = level->ShotCount();
    // Keeps the first moment the end was seen; later frames do not move it, but a revive clears
    // it.
    if (outcome != GameManager::Outcome::Running && !endedAt_) endedAt_ = world.time().unscaledTime();
    if (outcome == GameManager::Outcome::Running) {
        endedAt_.reset();
        noted_ = false;  // a revive: the next end is noted again
    } else if (!noted_ && level->EnemyCount() + level->VehicleCount() > 0) {
        noted_ = true;
        RunReport::Stage end = current_;
        end.result = out.result;
        end.seconds = out.seconds;
        end.coins = PlayerManager::coin();
        stages_.push_back(end);
    }
}

}  // namespace gyre
