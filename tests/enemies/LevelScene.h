#pragma once
// A running level for enemy and destructible tests: a copy of the shipped records and templates
// in a content folder of the test's own (so tests add templates of their own), an empty settings
// store in memory, physics, and a level controller whose aircraft hovers still at a chosen place.
#include <cmath>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "ContentFolder.h"
#include "audio/AudioCenter.h"
#include "TestWorld.h"
#include "core/GameManager.h"
#include "core/Patroller.h"
#include "enemies/CombatHud.h"
#include "platform/content/Assets.h"
#include "platform/content/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"
#include "platform/store/Settings.h"
#include "platform/store/Store.h"
#include "progress/LevelManager.h"

namespace gyre::testing {

// Records what the game screen would show.
class RecordingHud : public CombatHud {
public:
    struct Bar : HealthBarView {
        float width = 0, value = 0;
        bool showed = false;
        void Width(float v) override { width = v; }
        void IsShowed(bool v) override { showed = v; }
        void Value(float v) override { value = v; }
    };

    RecordingHud() { current = this; }
    ~RecordingHud() override { current = nullptr; }

    void AddPureText(std::string_view text) override { texts.emplace_back(text); }
    void AddHitMarker(platform::Vec3 at) override { markers.push_back(at); }
    HealthBarView* AddHealthBar(platform::Transform&, platform::Vec3 offset) override {
        offsets.push_back(offset);
        return &bars.emplace_back();
    }

    std::vector<std::string> texts;
    std::vector<platform::Vec3> markers;
    std::vector<platform::Vec3> offsets;
    std::deque<Bar> bars;  // stable addresses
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

    ContentFolder folder;
    platform::SceneObject* targetArea = nullptr;
    platform::SceneObject* debrisArea = nullptr;
};

}  // namespace gyre::testing
