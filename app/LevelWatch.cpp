#include "app/LevelWatch.h"

#include "core/GameManager.h"
#include "progress/PlayerManager.h"

namespace gyre {

void LevelWatch::Run(platform::World& world, float) {
    GameManager* level = GameManager::instance.get();
    if (!level) return;
    if (watched_.get() != level) {
        watched_ = level;
        startTime_ = world.time().time();
        endedAt_.reset();
        level_ = RunReport::Level{};
        level_->scene = scenes_.history().empty() ? std::string() : scenes_.history().back();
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
    if (outcome != GameManager::Outcome::Running && !endedAt_) endedAt_ = world.time().unscaledTime();
    if (outcome == GameManager::Outcome::Running) endedAt_.reset();
}

}  // namespace gyre
