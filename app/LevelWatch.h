#pragma once
// Keeps the latest state of the running level for the run report, and tells when the level
// ended (in unscaled seconds) so an autoplayed run can stop a little later.
#include <optional>
#include <string>
#include <vector>

#include "app/RunReport.h"
#include "platform/content/SceneManager.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace gyre {

class GameManager;

class LevelWatch : public platform::FrameSystem {
public:
    explicit LevelWatch(const platform::SceneManager& scenes) : scenes_(scenes) {}

    const std::optional<RunReport::Level>& level() const { return level_; }
    // Every stage end so far, in order.
    const std::vector<RunReport::Stage>& stages() const { return stages_; }
    // The ends that moved the player on (a won level or a bonus scene), the ones a run counts.
    int Passed() const;
    // Where the player stands now.
    static RunReport::Progress Progress();
    // Unscaled run seconds at which the level was won or lost; empty while it runs.
    std::optional<double> endedAt() const { return endedAt_; }

    void Run(platform::World& world, float seconds) override;

private:
    const platform::SceneManager& scenes_;
    platform::Ref<GameManager> watched_;
    double startTime_ = 0;
    std::optional<RunReport::Level> level_;
    std::optional<double> endedAt_;
    std::vector<RunReport::Stage> stages_;
    // The stage the pointer named when the watched scene began, and whether its end is noted.
    RunReport::Stage current_;
    bool noted_ = false;
    std::size_t scenesSeen_ = 0;
    RunReport::Stage lastSeen_;  // the stage the pointer named one frame ago
};

}  // namespace gyre
