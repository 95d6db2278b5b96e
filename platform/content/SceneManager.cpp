#include "platform/content/SceneManager.h"

#include "platform/content/Assets.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

SceneManager* gCurrent = nullptr;

// Share of the progress bar for reading and checking files; the rest is creating objects.
constexpr float kReadShare = 0.9f;

}  // namespace

void SceneLoad::Raise(float value) {
    float seen = progress_.load();
    while (value > seen && !progress_.compare_exchange_weak(seen, value)) {
    }
}

SceneManager::SceneManager(World& world) : world_(world), previous_(gCurrent) {
    gCurrent = this;
    world_.AddSystem(FramePhase::EndOfFrame, *this);
}

SceneManager::~SceneManager() {
    JoinWorker();
    world_.RemoveSystem(*this);
    if (gCurrent == this) gCurrent = previous_;
}

SceneManager* SceneManager::Current() { return gCurrent; }

void SceneManager::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<const SceneLoad> SceneManager::LoadScene(std::string name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName_ = std::move(name);
    load->parsed_ = true;
    if (pending_ && !pending_->isDone()) Log::Warning("scene " + pending_->sceneName_ + " replaced by " + load->sceneName_);
    JoinWorker();
    pending_ = load;
    pendingAsync_ = false;
    return load;
}

std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAsync(std::string name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName_ = std::move(name);
    JoinWorker();
    pending_ = load;
    pendingAsync_ = true;
    worker_ = std::thread([load] {
        std::optional<LoadError> error =
            Assets::Preload(load->sceneName_, [&](float p) { load->Raise(p * kReadShare * 0.8f); });
        if (!error) error = Assets::Check("scene", load->sceneName_);
        load->error_ = std::move(error);
        load->Raise(kReadShare);
        load->parsed_ = true;
    });
    return load;
}

std::optional<LoadError> SceneManager::LoadSceneNow(const std::string& name) {
    SceneLoad load;
    load.sceneName_ = name;
    Switch(load, false);
    return load.error_;
}

void SceneManager::Run(World& world, float) {
    if (!pending_) return;
    // A fixed-step run waits for the read at the end of the frame that asked for it, so the switch
    // comes on the same frame however long the worker took. It still follows a frame later.
    if (pendingAsync_ && worker_.joinable() && world.time().fixedFrameSeconds() > 0) {
        JoinWorker();
        return;
    }
    if (!pending_->parsed_ || !pending_->allowActivation_) return;
    const bool checked = pendingAsync_;  // the worker checked it already
    if (pendingAsync_) JoinWorker();
    pendingAsync_ = false;
    std::shared_ptr<SceneLoad> load = std::move(pending_);
    pending_.reset();
    Switch(*load, checked);
}

void SceneManager::Switch(SceneLoad& load, bool checked) {
    // A scene that fails its check never replaces the one that runs.
    if (!load.error_ && !checked) load.error_ = Assets::Check("scene", load.sceneName_);
    if (!load.error_) {
        world_.DestroySceneObjects();
        world_.FlushDestroyed();
        auto built = Assets::BuildScene(world_, load.sceneName_);
        if (!built) load.error_ = built.error();
    }
    if (load.error_) {
        Log::Error(load.error_->Message());
    } else {
        active_ = load.sceneName_;
        history_.push_back(active_);
        Log::Info("scene " + active_ + " loaded");
    }
    load.Raise(1.0f);
    load.done_ = true;
}

}  // namespace platform
