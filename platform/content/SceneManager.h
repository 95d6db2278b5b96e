#pragma once
// Loads scenes by name: at once (the switch happens at the end of the frame) or in the
// background with a progress value. Objects kept across scenes stay.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/content/LoadError.h"
#include "platform/scene/World.h"

namespace platform {

class SceneLoad {
public:
    // 0..1, never falling; 1 once the new scene's objects exist.
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }
    const std::string& sceneName() const { return sceneName_; }
    // Set when the scene could not be loaded; the previous scene then stays.
    const std::optional<LoadError>& error() const { return error_; }
    // Read and checked, waiting only for its switch (the error, if any, is set by then).
    bool isRead() const { return parsed_.load(); }
    // While false, a background load stops short of replacing the scene once read, so a loading
    // screen can stay up; setting it true lets the switch follow at the end of that frame.
    bool allowSceneActivation() const { return allowActivation_.load(); }
    void allowSceneActivation(bool allow) const { allowActivation_.store(allow); }

private:
    friend class SceneManager;
    void Raise(float value);

    std::string sceneName_;
    std::atomic<float> progress_{0};
    std::atomic<bool> done_{false};
    std::atomic<bool> parsed_{false};
    mutable std::atomic<bool> allowActivation_{true};
    std::optional<LoadError> error_;  // written by the worker before parsed_, read after
};

class SceneManager : public FrameSystem {
public:
    explicit SceneManager(World& world);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager* Current();

    // Replaces the scene at the end of this frame.
    std::shared_ptr<const SceneLoad> LoadScene(std::string name);
    // Reads the scene on a worker thread; the switch follows at the end of a later frame.
    std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string name);
    // Replaces the scene now (start-up and tests); outside a frame only.
    std::optional<LoadError> LoadSceneNow(const std::string& name);

    const std::string& activeScene() const { return active_; }
    // Every scene loaded, in order.
    const std::vector<std::string>& history() const { return history_; }
    bool loading() const { return pending_ != nullptr; }

    void Run(World& world, float seconds) override;

private:
    void Switch(SceneLoad& load, bool checked);
    void JoinWorker();

    World& world_;
    std::string active_;
    std::vector<std::string> history_;
    std::shared_ptr<SceneLoad> pending_;
    bool pendingAsync_ = false;
    std::thread worker_;
    SceneManager* previous_ = nullptr;
};

}  // namespace platform
