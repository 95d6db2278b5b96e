#pragma once
// A running level for enemy and destructible tests: a copy of the shipped records and templates
// in a content folder of the test's own (so tests add templates of their own), an empty settings
// store in memory, physics, and a level controller whose aircraft hovers still at a chosen place.
#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "ContentFolder.h"
#include "audio/AudioCenter.h"
#include "TestWorld.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/Patroller.h"
#include "platform/content/Assets.h"
#include "platform/content/Layers.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"
#include "platform/render/Camera.h"
#include "platform/store/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameCanvasPoint.h"
#include "screens/UIGame.h"
#include "screens/UIPopTip.h"
#include "widgets/UIHealthBar.h"
#include "widgets/UIHealthBarArea.h"
#include "widgets/UIHitMarker.h"
#include "widgets/UIHitMarkerArea.h"
#include "platform/store/Store.h"
#include "progress/LevelManager.h"

namespace gyre::testing {

// The game screen of a level: a controller that stays out of the start-up, with the shipped pop
// tips, hit markers (one per call here) and health bars, and a camera to place them.
class LevelHud : public platform::FrameSystem {
public:
    // With `camera`, a main camera of its own to place the markers.
    void Make(platform::World& world, bool camera = true) {
        platform::World::LifecycleHold hold(world);
        if (camera) {
            platform::SceneObject& eye = world.CreateObject("Main Camera");
            eye.transform().position({0, 30, -40});
            eye.Add<platform::Camera>();
        }
        platform::SceneObject& root = world.CreateObject("UI Root");
        root.Add<platform::ui::RectTransform>();
        root.Add<platform::ui::Canvas>();
        ui = &root.Add<UIGame>();
        ui->enabled(false);
        tips = Make<UIPopTip>(world, root, "UI Pop Tip");
        markers = Make<UIHitMarkerArea>(world, root, "UI Hit Marker Area");
        markers->minInterval = 0;
        bars = Make<UIHealthBarArea>(world, root, "UI Health Bar Area");
        ui->popTipGeneral = tips;
        ui->areaHitMarker = markers;
        ui->areaHealthBar = bars;
        world.Awaken(root);
        world.AddSystem(platform::FramePhase::EndOfFrame, *this);
        world_ = &world;
    }
    ~LevelHud() override {
        if (world_) world_->RemoveSystem(*this);
    }
    // Markers shown so far, a reused one counted again, as seen at the end of each frame.
    int MarkersShown() const { return shown_; }
    void Run(platform::World&, float) override {
        std::vector<UIHitMarker*> now = Markers();
        for (UIHitMarker* marker : now) {
            if (std::find(up_.begin(), up_.end(), marker) == up_.end()) ++shown_;
        }
        up_ = std::move(now);
    }
    // Tips waiting and shown, oldest first.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        FifoQueue<UIPopTip::Info> waiting = tips->infos;
        while (!waiting.empty()) texts.push_back(waiting.pop().value.text.value_or(""));
        return texts;
    }
    std::vector<UIHitMarker*> Markers() const {
        std::vector<UIHitMarker*> found;
        markers->object().GetAllInChildren(found);
        return found;
    }
    std::vector<UIHealthBar*> Bars() const {
        std::vector<UIHealthBar*> found;
        bars->object().GetAllInChildren(found, true);
        return found;
    }
    // Where a marker for this world position sits.
    platform::Vec2 At(platform::Vec3 world) const { return GameCanvasPoint(*markers, world); }
    static platform::Vec2 Placed(const UIHitMarker& marker) {
        return marker.Get<platform::ui::RectTransform>()->anchoredPosition;
    }

    UIGame* ui = nullptr;
    UIPopTip* tips = nullptr;
    UIHitMarkerArea* markers = nullptr;
    UIHealthBarArea* bars = nullptr;

private:
    platform::World* world_ = nullptr;
    std::vector<UIHitMarker*> up_;
    int shown_ = 0;

    template <class T>
    static T* Make(platform::World& world, platform::SceneObject& root, const char* name) {
        auto made = platform::Assets::Instantiate(world, name, &root.transform());
        return made.ok() ? made.value()->Get<T>() : nullptr;
    }
};

class LevelScene : public TestWorld {
protected:
    LevelScene() {
        namespace fs = std::filesystem;
        const fs::path shipped = GYRE_SOURCE_DIR "/content";
        const fs::path own = folder.root();
        for (const char* dir : {"data", "settings", "loc"}) fs::copy(shipped / dir, own / dir, fs::copy_options::recursive);
        for (const char* dir : {"audio", "materials", "meshes", "sprites"}) {
            if (fs::exists(shipped / dir)) fs::create_directory_symlink(shipped / dir, own / dir);
        }
        fs::copy(shipped / "templates", own / "templates", fs::copy_options::recursive);
        platform::Assets::ClearCache();
        platform::Layers::Load(folder.root());
        platform::Settings::Use(platform::Store::InMemory());
        LevelManager::Reset();
    }
    ~LevelScene() override {
        LevelManager::Reset();
        platform::Settings::Reset();
    }

    static int Layer(const char* name) { return platform::Layers::NameToLayer(name); }
    platform::PhysicsWorld& physics() { return world.Service<platform::PhysicsWorld>(); }

    // A wide flat ground on the "Ground" layer, its top at height 0.
    platform::SceneObject& Ground() {
        platform::SceneObject& ground = world.CreateObject("Ground");
        ground.layer(Layer("Ground"));
        ground.transform().position({0, -0.5f, 0});
        ground.Add<platform::BoxCollider>().size({400, 1, 400});
        return ground;
    }

    // The level controller with its aircraft at `at`, standing still (no hover motion), and its
    // target and debris areas. `hoverSpeed` only feeds HoverLinearSpeed once the aircraft is placed.
    GameManager& Level(platform::Vec3 at = {0, 20, 40}, float hoverSpeed = 0) {
        platform::World::LifecycleHold hold(world);
        platform::SceneObject& root = world.CreateObject("Level");
        GameManager& level = root.Add<GameManager>();
        platform::SceneObject& aircraft = world.CreateObject("Patroller", &root.transform());
        aircraft.layer(Layer("Patroller"));
        aircraft.Add<gyre::Patroller>();
        aircraft.Add<platform::Rigidbody>().isKinematic(true);
        aircraft.Add<platform::SphereCollider>().radius(1);
        targetArea = &world.CreateObject("Target Area");
        debrisArea = &world.CreateObject("Debris Area");
        level.targetArea = targetArea;
        level.debrisArea = debrisArea;
        // Radius and angle put the aircraft at `at` on its circle; the height lerp is instant.
        level.hoverRadius = std::sqrt(at.x * at.x + at.z * at.z);
        level.curHoverRadian = std::atan2(at.x, at.z);
        level.hoverHeight = at.y;
        level.hoverSpeed = 0;
        aircraft.Get<gyre::Patroller>()->startHeight = at.y;
        aircraft.transform().position(at);
        world.Awaken(root);
        world.Awaken(*targetArea);
        world.Awaken(*debrisArea);
        level.hoverSpeed = hoverSpeed;
        return level;
    }
    // Sounds playing now through the audio centre.
    static int SoundsPlaying() {
        const AudioCenter* audio = AudioCenter::Instance();
        int playing = 0;
        if (audio) {
            for (const auto& unit : audio->audioUnits) playing += unit && unit->IsPlaying() ? 1 : 0;
        }
        return playing;
    }
    platform::Transform& Aircraft() { return GameManager::instance->Patroller()->transform(); }
    // The shipped aircraft's muzzle under the level's aircraft, and with `sides` its left and right ones.
    void Muzzles(bool sides = true) {
        gyre::Patroller& patroller = *GameManager::instance->Patroller();
        patroller.muzzle = &world.CreateObject("Muzzle", &Aircraft());
        patroller.muzzle->transform().localPosition({0, -1.4f, 2.6f});
        if (!sides) return;
        patroller.muzzleL = &world.CreateObject("Muzzle L", &Aircraft());
        patroller.muzzleR = &world.CreateObject("Muzzle R", &Aircraft());
        patroller.muzzleL->transform().localPosition({-2.2f, -1, 1.4f});
        patroller.muzzleR->transform().localPosition({2.2f, -1, 1.4f});
    }
    // The player's view from behind and above an aircraft at {0, 20, 40}, as the level's main camera.
    platform::Camera& PlayerView() {
        platform::SceneObject& eye = world.CreateObject("Main Camera");
        eye.transform().position({0, 29, 57});
        eye.transform().rotation(platform::LookRotation(glm::normalize(platform::Vec3{0, -29, -57})));
        platform::Camera& camera = eye.Add<platform::Camera>();
        world.CreateObject("Camera Manager").Add<CameraManager>().main = &camera;
        return camera;
    }
    // The finger moved over `point` as `camera` shows it, and a frame for the game to see it.
    void PointAt(const platform::Camera& camera, platform::Vec3 point) {
        const platform::Vec3 screen = camera.WorldToScreenPoint(point);
        platform::Input::Current().Push(platform::InputEvent::PointerMove({screen.x, screen.y}));
        Frames(1);
    }

    ContentFolder folder;
    platform::SceneObject* targetArea = nullptr;
    platform::SceneObject* debrisArea = nullptr;
};

}  // namespace gyre::testing
