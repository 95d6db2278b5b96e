// A heavy level stepped headless at 1/60 s: 200 soldiers, 30 vehicles, 10 gun nests, 6 missile
// racks, 40 buildings of 60 pieces. Held: 300 player projectiles kept in flight above the roofs.
// Played: 300 shots a second aimed into it, hitting, breaking, killing and destroying, with the
// enemies firing back, the audio centre playing every sound and new targets topped up.
// Reports the frame-time distribution (median, 99th percentile, worst), allocations per frame,
// the shares of physics, audio, instantiation and scripts (the rest), and the peak memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "FrameMeter.h"
#include "audio/AudioCenter.h"
#include "combat/Bullet.h"
#include "combat/destructibles/DebrisArea.h"
#include "core/Patroller.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyTarget.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/TimeManager.h"
#include "effects/FXRagdoll.h"
#include "effects/FXUtils.h"
#include "platform/content/Assets.h"
#include "platform/content/Layers.h"
#include "platform/content/Pool.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/store/Settings.h"
#include "platform/time/Random.h"
#include "platform/store/Store.h"
#include "progress/PlayerManager.h"

namespace {

using gyre::bench::Clock;
using gyre::bench::FrameMeter;
using gyre::bench::HarnessShare;

// Keeps the projectiles in flight: one that leaves the area comes back in on the far side.
struct KeepInFlight : platform::FrameSystem {
    std::vector<platform::Ref<platform::SceneObject>> projectiles;
    void Run(platform::World&, float) override {
        for (auto& ref : projectiles) {
            platform::SceneObject* p = ref.get();
            if (!p) continue;
            const platform::Vec3 at = p->transform().position();
            if (at.x * at.x + at.z * at.z > 120.0f * 120.0f) p->transform().position({-at.x * 0.95f, at.y, -at.z * 0.95f});
        }
    }
};

double PeakMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

platform::SceneObject* Make(platform::World& world, const char* name, platform::Transform* parent, platform::Vec3 at,
                            float yaw = 0) {
    auto made = platform::Assets::Instantiate(world, name, parent);
    if (!made) return nullptr;
    made.value()->transform().position(at);
    made.value()->transform().rotation(platform::Euler(0, yaw, 0));
    return made.value();
}

// From the world's pool, as the game's spawning does.
platform::SceneObject* Spawn(platform::World& world, const char* name, platform::Transform* parent, platform::Vec3 at,
                             float yaw = 0) {
    auto made = platform::Pool::Of(world).Spawn(name, at, platform::Euler(0, yaw, 0), parent);
    return made ? made.value() : nullptr;
}

// Points on rings around the centre, `count` of them from `inner` outwards.
platform::Vec3 Ring(int i, int count, float inner, float outer) {
    const float t = static_cast<float>(i) / static_cast<float>(count);
    const float radius = inner + (outer - inner) * std::fmod(t * 7.0f, 1.0f);
    const float angle = t * 6.2831853f * 13.0f;
    return {radius * std::sin(angle), 0, radius * std::cos(angle)};
}

// Building `i` of the forty, topped up with loose blocks to 60 kinematic pieces.
platform::SceneObject* MakeBuilding(platform::World& world, int i) {
    const char* buildings[] = {"PF Building Hall", "PF Building House", "PF Building Tower", "PF Building Shed"};
    const int layer = platform::Layers::NameToLayer("Building");
    platform::SceneObject* building = Make(world, buildings[i % 4], nullptr, Ring(i, 40, 30, 95) * 1.11f);
    if (!building) return nullptr;
    // Pieces beyond the building's own, to 60: blocks lying in rows beside its walls (clear of
    // them, so none starts inside another), with the body values of the building's own pieces.
    int pieces = 0;
    float outside = 0;
    const platform::Rigidbody* like = nullptr;
    for (const platform::Transform* child : building->transform().children()) {
        if (child->object().layer() != layer) continue;
        ++pieces;
        outside = std::max(outside, child->localPosition().x + 0.5f * std::abs(child->localScale().x));
        if (!like) like = child->object().Get<platform::Rigidbody>();
    }
    for (int extra = 0; pieces < 60; ++extra, ++pieces) {
        platform::SceneObject& piece = world.CreateObject("Piece +" + std::to_string(extra), &building->transform());
        piece.layer(layer);
        piece.transform().localPosition({outside + 0.6f + 0.6f * static_cast<float>(extra / 8), 0.25f, 0.6f * static_cast<float>(extra % 8) - 2.1f});
        auto& body = piece.Add<platform::Rigidbody>();
        body.isKinematic(true);
        if (like) {
            body.mass(like->mass());
            body.drag(like->drag());
            body.angularDrag(like->angularDrag());
            body.sleepThreshold(like->sleepThreshold());
        }
        piece.Add<platform::BoxCollider>().size({0.5f, 0.5f, 0.5f});
    }
    return building;
}

// What the played level aims at and tops up.
struct Targets {
    platform::SceneObject* area = nullptr;
    std::vector<platform::Ref<gyre::Enemy>> soldiers;
    std::vector<platform::Ref<gyre::EnemyTarget>> vehicles;
    std::vector<platform::Ref<platform::SceneObject>> buildings;
};

void BuildLevel(platform::World& world, KeepInFlight& flight, int projectiles, Targets* aimed = nullptr) {
    // Read before play as a level's load reads its scene: every template the level makes, and the
    // ones their parts make while it runs (bullets, flashes, missiles, blasts, wrecks).
    for (const char* name : {"PF Base Scene", "PF Enemy Rifleman", "PF Truck", "PF Tank", "PF Jeep", "PF Machine Gun Nest",
                             "PF Missile Launcher 6", "PF Building Hall", "PF Building House", "PF Building Tower",
                             "PF Building Shed", "PF Patroller", "PF Bullet Machine Gun"}) {
        (void)platform::Assets::PreloadTemplate(name);
    }
    platform::SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.transform().position({0, 60, -90});
    cameraObject.transform().rotation(platform::LookRotation(platform::Vec3{0, -0.6f, 1}));
    auto& camera = cameraObject.Add<platform::Camera>();
    world.CreateObject("Camera Manager").Add<gyre::CameraManager>().main = &camera;
    world.CreateObject("Time Manager").Add<gyre::TimeManager>();
    Make(world, "PF Base Scene", nullptr, {0, 0, 0});

    platform::SceneObject& targets = world.CreateObject("Target Area");
    platform::SceneObject& debris = world.CreateObject("Debris Area");
    if (aimed) debris.Add<gyre::DebrisArea>();  // cleared as in play
    if (aimed) aimed->area = &targets;
    // The played level's soldiers and vehicles come from the pool, where the fallen go back to be
    // topped up again.
    const auto make = [&](const char* name, platform::Vec3 at, float yaw) {
        return aimed ? Spawn(world, name, &targets.transform(), at, yaw) : Make(world, name, &targets.transform(), at, yaw);
    };
    for (int i = 0; i < 200; ++i) {
        platform::SceneObject* soldier = make("PF Enemy Rifleman", Ring(i, 200, 10, 80), i * 37.0f);
        if (aimed && soldier) aimed->soldiers.emplace_back(soldier->Get<gyre::Enemy>());
    }
    const char* vehicles[] = {"PF Truck", "PF Tank", "PF Jeep"};
    for (int i = 0; i < 30; ++i) {
        platform::SceneObject* vehicle = make(vehicles[i % 3], Ring(i, 30, 20, 85) * 1.03f, i * 53.0f);
        if (aimed && vehicle) aimed->vehicles.emplace_back(vehicle->Get<gyre::EnemyTarget>());
    }
    for (int i = 0; i < 10; ++i) Make(world, "PF Machine Gun Nest", &targets.transform(), Ring(i, 10, 25, 70) * 0.97f);
    for (int i = 0; i < 6; ++i) Make(world, "PF Missile Launcher 6", &targets.transform(), Ring(i, 6, 15, 60) * 1.05f);

    for (int i = 0; i < 40; ++i) {
        platform::SceneObject* building = MakeBuilding(world, i);
        if (aimed && building) aimed->buildings.emplace_back(building);
    }

    platform::SceneObject& root = world.CreateObject("Game Manager");
    Make(world, "PF Patroller", &root.transform(), {0, 48, 50});
    auto& level = root.Add<gyre::GameManager>();
    level.targetArea = &targets;
    level.debrisArea = &debris;
    level.hoverHeight = 30;
    level.hoverRadius = 50;
    level.hoverSpeed = 0.12f;

    for (int i = 0; i < projectiles; ++i) {
        const float angle = static_cast<float>(i) * 2.399f;
        platform::SceneObject* p = Make(world, "PF Bullet Machine Gun", nullptr,
                                        {std::sin(angle) * 100, 45.0f + static_cast<float>(i % 15), std::cos(angle) * 100});
        if (!p) continue;
        // Flying across the level above the roofs, and kept in flight for the whole measurement.
        p->transform().rotation(platform::LookRotation(platform::Vec3{-std::sin(angle + 0.3f), 0, -std::cos(angle + 0.3f)}));
        if (auto* lifetime = p->Get<gyre::FXUtils>()) lifetime->enableAutoDestroy = false;
        flight.projectiles.emplace_back(p);
    }
}

// Enemy shots fired in the frame just stepped: the bullets taken since the frame's update (their
// flight clock still at zero). The list of bullets is walked again only when objects were made.
struct EnemyShots {
    std::vector<platform::Ref<gyre::EnemyBullet>> bullets;
    std::size_t seen = 0;
    int operator()(platform::World& world) {
        if (world.ObjectCount() != seen) {
            seen = world.ObjectCount();
            bullets.clear();
            for (platform::SceneObject* root : world.roots()) {
                if (auto* bullet = root->Get<gyre::EnemyBullet>()) bullets.emplace_back(bullet);
            }
        }
        int fired = 0;
        for (const auto& ref : bullets) {
            const gyre::EnemyBullet* bullet = ref.get();
            fired += bullet && bullet->object().activeSelf() && bullet->lifeTimer == 0 && !bullet->destroyed;
        }
        return fired;
    }
    // In flight: pooled ones waiting to be fired again are inactive.
    static int InFlight(const platform::World& world) {
        int shots = 0;
        for (const platform::SceneObject* root : world.roots()) shots += root->activeSelf() && root->Get<gyre::EnemyBullet>() != nullptr;
        return shots;
    }
};

struct LevelContent {
    LevelContent() : previousRoot(platform::Assets::Root()) {
        platform::Assets::Root(GYRE_SOURCE_DIR "/content");
        platform::Layers::Load(GYRE_SOURCE_DIR "/content");
        platform::Settings::Use(platform::Store::InMemory());
        // Every run plays the same, however many runs came before it in the process: runs can
        // then be set side by side frame by frame.
        platform::Random::Shared().Seed(19);
    }
    ~LevelContent() {
        platform::Settings::Reset();
        platform::Assets::Root(previousRoot);
    }
    std::string previousRoot;
};

// Keeps the aircraft alive under fire with a store value it reads back (the store holds HP up to
// 1e6; beyond that it reads the default 500 and the level would soon be lost), so every hit still
// runs the damage path. Counts the HP the enemies took.
struct UnderFire : platform::FrameSystem {
    float last = 0;
    double lost = 0;
    void Run(platform::World&, float) override {
        const float hp = gyre::PlayerManager::currentHP();
        if (hp < last) lost += last - hp;
        last = hp;
        if (hp < 5e5f) gyre::PlayerManager::currentHP(last = 1e6f);
    }
};

void BM_HeavyLevelFrame(benchmark::State& state) {
    LevelContent content;
    {
        platform::World world;
        world.time().fixedFrameSeconds(1.0f / 60.0f);
        FrameMeter meter(world);
        EnemyShots shots;
        meter.shotsFired = [&] { return shots(world); };
        KeepInFlight flight;
        world.AddSystem(platform::FramePhase::Input, flight);

        BuildLevel(world, flight, static_cast<int>(state.range(1)));
        world.Step(0);
        UnderFire fire;
        world.AddSystem(platform::FramePhase::Input, fire);
        const bool alerted = state.range(0) != 0;
        if (gyre::GameManager* level = gyre::GameManager::instance.get()) level->IsEnemyAlerted(alerted);
        for (int i = 0; i < 240; ++i) world.Step(0);  // warm: every rack empty, pools and buffers at size

        meter.Begin();
        fire.lost = 0;
        std::size_t frames = 0;
        for (auto _ : state) {
            meter.Frame(world);
            ++frames;
        }
        meter.Report(state, world);
        state.counters["enemy_shots"] = EnemyShots::InFlight(world);
        meter.LogWorst("BM_HeavyLevelFrame", 5);
        meter.LogRhythm("BM_HeavyLevelFrame");
        meter.Write(("BM_HeavyLevelFrame_" + std::to_string(state.range(0)) + "_" + std::to_string(state.range(1))).c_str());
        state.counters["hp_lost_per_s"] = frames ? fire.lost * 60.0 / static_cast<double>(frames) : 0;
        state.counters["in_flight"] = static_cast<double>(std::count_if(flight.projectiles.begin(), flight.projectiles.end(),
                                                                         [](const auto& p) { return p.get() != nullptr; }));
    }
    state.counters["peak_MiB"] = PeakMiB();
}
// Alerted (0: enemies at their posts, idling, the missile racks firing as they always do; 1: every
// soldier and nest turned on the aircraft and firing) and player projectiles in flight. The heavy level
// is {0, 300}: 300 projectiles in flight. {1, 300} adds the return fire of all 216 shooters at once,
// some 650 enemy bullets more in the air; {0, 0} is the level with nothing flying.
BENCHMARK(BM_HeavyLevelFrame)->Args({0, 300})->Args({1, 300})->Args({0, 0})->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The played level: five shots a frame (300 a second) from the aircraft's muzzle at living soldiers,
// vehicles and buildings; every hit breaks, kills or damages. Dead soldiers go back to their pool
// four seconds after they fell and come out again at their posts, destroyed vehicles come back
// from theirs beside their wreck (one wreck a slot stays), buildings worn down to half are built
// again, so the level stays as full as it started for the whole window.
class PlayedLevel {
public:
    explicit PlayedLevel(platform::World& world) : world_(world), random_(19) {
        KeepInFlight none;
        BuildLevel(world, none, 0, &targets_);
        world.Step(0);
        level_ = gyre::GameManager::instance.get();
        if (level_) {
            level_->IsEnemyAlerted(true);
            // Kills never win the level: the counters run on.
            level_->EnemyCount(1 << 30);
            level_->VehicleCount(1 << 30);
        }
        for (platform::SceneObject* root : world.roots()) {
            if (auto* patroller = root->Get<gyre::Patroller>()) patroller_ = patroller;
            for (platform::Transform* child : root->transform().children()) {
                if (auto* patroller = child->object().Get<gyre::Patroller>()) patroller_ = patroller;
            }
        }
        gyre::AudioCenter::Instance();
        rests_.reserve(1 << 12);
    }

    // One frame of play: the shots of this frame, then the top-up.
    void Frame() {
        // Enough hit points that every hit still takes some off (a float near 1e9 would not move).
        if (gyre::PlayerManager::currentHP() < 5e5f) gyre::PlayerManager::currentHP(1e6f);
        for (int i = 0; i < 5; ++i) Shoot();
        const auto began = Clock::now();
        const double made = platform::Assets::InstantiationSeconds();
        const std::uint64_t allocated = gyre::bench::AllocationCount();
        WatchFallen();
        TopUp();
        harness.allocations += gyre::bench::AllocationCount() - allocated;
        harness.made += platform::Assets::InstantiationSeconds() - made;
        harness.spent += Clock::now() - began;
    }

    HarnessShare harness;

    // Seconds from each death to the moment all of the figure's bones lay asleep, over the
    // measured window; a figure put away before it rested counts with the time it had.
    void ForgetRests() {
        rests_.clear();
        unrested_ = 0;
    }
    void ReportRests(benchmark::State& state) {
        std::sort(rests_.begin(), rests_.end());
        const auto at = [&](double q) { return rests_.empty() ? 0 : rests_[static_cast<std::size_t>(q * static_cast<double>(rests_.size() - 1))]; };
        state.counters["rest_p50_s"] = at(0.5);
        state.counters["rest_p90_s"] = at(0.9);
        state.counters["unrested"] = unrested_;
    }

private:
    void WatchFallen() {
        fellAt_.resize(targets_.soldiers.size(), -1);
        rested_.resize(targets_.soldiers.size(), false);
        moved_.resize(targets_.soldiers.size(), false);
        for (std::size_t i = 0; i < targets_.soldiers.size(); ++i) {
            const gyre::Enemy* soldier = targets_.soldiers[i].get();
            if (!soldier || !soldier->IsDead()) continue;
            if (fellAt_[i] < 0) {
                fellAt_[i] = frame_;
                rested_[i] = moved_[i] = false;
            }
            if (rested_[i]) continue;
            const gyre::FXRagdoll* ragdoll = soldier->fxRagdoll.get();
            bool asleep = ragdoll != nullptr;
            for (std::size_t k = 0; asleep && k < ragdoll->rigidbodies.size(); ++k) {
                const platform::Rigidbody* bone = ragdoll->rigidbodies[k].get();
                asleep = !bone || bone->IsSleeping();
            }
            // Until the next step its bones are still the living soldier's, held asleep.
            if (!asleep) moved_[i] = true;
            if (!asleep || !moved_[i]) continue;
            rested_[i] = true;
            rests_.push_back(static_cast<double>(frame_ - fellAt_[i]) / 60.0);
        }
    }
    // The slot's fallen soldier goes back to its pool.
    void PutAway(std::size_t i) {
        if (i < fellAt_.size() && fellAt_[i] >= 0 && !rested_[i]) {
            rests_.push_back(static_cast<double>(frame_ - fellAt_[i]) / 60.0);
            ++unrested_;
        }
        if (i < fellAt_.size()) fellAt_[i] = -1;
    }

    void Shoot() {
        const platform::SceneObject* from = patroller_ ? patroller_->muzzle.get() : nullptr;
        if (!from) return;
        platform::Vec3 aim;
        if (!Aim(aim)) return;
        const platform::Vec3 origin = from->transform().position();
        platform::Vec3 dir = aim - origin;
        if (glm::dot(dir, dir) < 1e-6f) return;
        // As the firing path does: from the pool, placed and turned.
        (void)platform::Pool::Of(world_).Spawn("PF Bullet Machine Gun", origin, platform::LookRotation(glm::normalize(dir)));
    }

    static const platform::SceneObject* ObjectOf(const platform::Component& c) { return &c.object(); }
    static const platform::SceneObject* ObjectOf(const platform::SceneObject& o) { return &o; }

    // A living soldier three times in five, else a vehicle or a building.
    bool Aim(platform::Vec3& at) {
        const float pick = random_.Value();
        const auto any = [&](auto& list, auto alive) -> const platform::SceneObject* {
            for (int tries = 0; tries < 8 && !list.empty(); ++tries) {
                auto& ref = list[static_cast<std::size_t>(random_.Range(0, static_cast<int>(list.size())))];
                if (ref && alive(*ref)) return ObjectOf(*ref);
            }
            return nullptr;
        };
        const platform::SceneObject* target = nullptr;
        if (pick < 0.6f) {
            target = any(targets_.soldiers, [](const gyre::Enemy& e) { return !e.IsDead(); });
        } else if (pick < 0.8f) {
            target = any(targets_.vehicles, [](const gyre::EnemyTarget& t) { return t.HP() > 0; });
        } else {
            target = any(targets_.buildings, [](const platform::SceneObject&) { return true; });
        }
        if (!target) return false;
        at = target->transform().position() + platform::Vec3{random_.Range(-0.5f, 0.5f), 1.0f, random_.Range(-0.5f, 0.5f)};
        return true;
    }

    // Every slot is looked at each half second, a thirtieth of them each frame: the work of
    // bringing soldiers and vehicles back is spread over the frames instead of landing on one.
    void TopUp() {
        const auto turn = static_cast<std::size_t>(++frame_ % 30);
        const float now = static_cast<float>(frame_) / 60.0f;
        platform::Transform* area = targets_.area ? &targets_.area->transform() : nullptr;
        diedAt_.resize(targets_.soldiers.size(), -1.0f);
        for (std::size_t i = turn; i < targets_.soldiers.size(); i += 30) {
            gyre::Enemy* soldier = targets_.soldiers[i].get();
            if (soldier && !soldier->IsDead()) continue;
            if (soldier && diedAt_[i] < 0) diedAt_[i] = now;
            if (soldier && diedAt_[i] > now - 4.0f) continue;
            diedAt_[i] = -1;
            // The fallen soldier goes back to the pool and comes out again, alive, at the post.
            PutAway(i);
            if (soldier) platform::Pool::Of(world_).Release(soldier->object());
            platform::SceneObject* made = Spawn(world_, "PF Enemy Rifleman", area, Ring(static_cast<int>(i), 200, 10, 80), random_.Range(0.0f, 360.0f));
            gyre::Enemy* fresh = made ? made->Get<gyre::Enemy>() : nullptr;
            if (fresh) fresh->IsAlerted(true);
            targets_.soldiers[i] = platform::Ref<gyre::Enemy>(fresh);
        }
        const char* vehicles[] = {"PF Truck", "PF Tank", "PF Jeep"};
        for (std::size_t i = turn; i < targets_.vehicles.size(); i += 30) {
            const gyre::EnemyTarget* vehicle = targets_.vehicles[i].get();
            if (vehicle && vehicle->HP() > 0) continue;
            // Beside the wreck, which stays until the slot's next one falls: one wreck a slot.
            wrecks_.resize(targets_.vehicles.size());
            if (vehicle) {
                if (platform::SceneObject* old = wrecks_[i].get()) platform::Pool::Of(world_).Release(*old);
                wrecks_[i] = platform::Ref<platform::SceneObject>(vehicle->Wreck());
            }
            const platform::Vec3 at = Ring(static_cast<int>(i), 30, 20, 85) * 1.03f + platform::Vec3{random_.Range(-6.0f, 6.0f), 0, random_.Range(-6.0f, 6.0f)};
            platform::SceneObject* made = Spawn(world_, vehicles[i % 3], area, at, random_.Range(0.0f, 360.0f));
            targets_.vehicles[i] = platform::Ref<gyre::EnemyTarget>(made ? made->Get<gyre::EnemyTarget>() : nullptr);
        }
        // One worn building a second is built again.
        if (frame_ % 60 != 0) return;
        const int layer = platform::Layers::NameToLayer("Building");
        for (std::size_t i = 0; i < targets_.buildings.size(); ++i) {
            platform::SceneObject* building = targets_.buildings[i].get();
            int pieces = 0;
            if (building) {
                for (const platform::Transform* child : building->transform().children()) pieces += child->object().layer() == layer;
            }
            if (pieces >= 30) continue;
            if (building) world_.Destroy(*building);
            targets_.buildings[i] = platform::Ref<platform::SceneObject>(MakeBuilding(world_, static_cast<int>(i)));
            break;
        }
    }

    platform::World& world_;
    platform::Random random_;
    Targets targets_;
    gyre::GameManager* level_ = nullptr;
    gyre::Patroller* patroller_ = nullptr;
    std::vector<platform::Ref<platform::SceneObject>> wrecks_;
    std::vector<float> diedAt_;  // when each slot's soldier fell, -1 while it lives
    std::vector<long> fellAt_;   // the frame each slot's soldier was first seen dead, -1 while it lives
    std::vector<bool> rested_, moved_;
    std::vector<double> rests_;
    int unrested_ = 0;
    long frame_ = 0;
};

// Shots and top-ups run at the start of each frame, as the player's input does.
struct PlayInput : platform::FrameSystem {
    PlayedLevel* play = nullptr;
    void Run(platform::World&, float) override { play->Frame(); }
};

void BM_PlayedLevelFrame(benchmark::State& state) {
    LevelContent content;
    {
        platform::World world;
        world.time().fixedFrameSeconds(1.0f / 60.0f);
        FrameMeter meter(world);
        EnemyShots shots;
        meter.shotsFired = [&] { return shots(world); };
        PlayedLevel play(world);
        meter.harness = &play.harness;
        PlayInput input;
        input.play = &play;
        world.AddSystem(platform::FramePhase::Input, input);
        for (int i = 0; i < 600; ++i) world.Step(0);  // warm: 10 s of play, pools and buffers at size
        meter.Begin();
        play.ForgetRests();
        // Each iteration is the given seconds of play; the distribution is over all of its frames.
        const int frames = static_cast<int>(state.range(0)) * 60;
        for (auto _ : state) {
            for (int i = 0; i < frames; ++i) meter.Frame(world);
        }
        meter.Report(state, world);
        state.counters["enemy_shots"] = EnemyShots::InFlight(world);
        play.ReportRests(state);
        meter.LogWorst("BM_PlayedLevelFrame", 5);
        meter.LogRhythm("BM_PlayedLevelFrame");
        meter.Write("BM_PlayedLevelFrame");
        if (const gyre::GameManager* level = gyre::GameManager::instance.get()) {
            state.counters["kills"] = level->EnemyKillCount();
            state.counters["vehicles_destroyed"] = level->VehicleDestroyCount();
        }
    }
    state.counters["peak_MiB"] = PeakMiB();
}
// Seconds of play measured: 30.
BENCHMARK(BM_PlayedLevelFrame)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
