// The in-level HUD of the heavy level, on its own: health bars over its 30 vehicles (moving, every
// bar shown and pulsing as they are hit), 10 hit markers on screen, 5 pop tips in the stack,
// floating points, three slot widgets, counters and the player's bar; each frame steps the world
// (widgets, anchors, tweens, pointer dispatch) and builds the UI's triangles, as a frame does.
// Reports the median frame and allocations per frame once the pools have grown: those of the frame
// itself, and those of the calls the enemies make into the HUD (hits, tips, points), apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/content/Assets.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/UiOverlay.h"
#include "platform/scene/World.h"
#include "platform/store/Settings.h"
#include "platform/store/Store.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEvents.h"
#include "progress/TextUtils.h"
#include "progress/WeaponData.h"
#include "screens/UIEnemyCounter.h"
#include "screens/UIGame.h"
#include "screens/UIPopTip.h"
#include "widgets/UIHealthBar.h"
#include "widgets/UIHealthBarArea.h"
#include "widgets/UIHitMarkerArea.h"
#include "widgets/UIHudArea.h"
#include "widgets/UIWeaponInfo.h"

namespace {

using Clock = std::chrono::steady_clock;

// Builds a full HUD from content by name, drives it with a scripted fight and measures time and
// allocations per frame. Place instantiates one widget under the page and gives null when that
// fails; the Hud constructor uses it to lay out the screen and keeps pointers to the widgets that
// Fight feeds. Each frame runs Fight, steps the world and then builds the overlay. Everything
// Fight does follows from one frame counter, so equal frame numbers raise equal events.
platform::SceneObject* Place(platform::World& world, const char* name, platform::Transform& parent, platform::Vec2 at) {
    auto made = platform::Assets::Instantiate(world, name, &parent);
    if (!made) return nullptr;
    if (auto* rect = made.value()->Get<platform::ui::RectTransform>()) rect->anchoredPosition = at;
    return made.value();
}

// vehicles, bars and hp run in parallel: one index means the same vehicle in all three. The world
// is declared first and so is destroyed last, after the lists that point into it.
struct Hud {
    platform::World world;
    std::vector<platform::SceneObject*> vehicles;
    std::vector<gyre::UIHealthBar*> bars;
    std::vector<float> hp;
    gyre::UIHitMarkerArea* markers = nullptr;
    gyre::UIHudArea* points = nullptr;
    gyre::UIPopTip* tips = nullptr;
    std::vector<gyre::UIWeaponInfo*> slots;
    gyre::UIEnemyCounter* soldiers = nullptr;
    gyre::UIHealthBar* playerHP = nullptr;
    std::vector<std::string> texts;
    int frame = 0;

    Hud() {
        // Ties the frame counts in Fight to seconds: 24 frames are 0.4 s.
        world.time().fixedFrameSeconds(1.0f / 60.0f);
        platform::Screen::Size(1920, 1080);
        // The same size goes to the screen, the UI events and the overlay's Build; change all of
        // them together.
        world.Service<platform::ui::UiEvents>().screenSize({1920, 1080});
        platform::SceneObject& eye = world.CreateObject("Main Camera");
        eye.transform().position({0, 60, -90});
        eye.transform().rotation(platform::LookRotation(platform::Vec3{0, -0.6f, 1}));
        eye.Add<platform::Camera>();
        platform::SceneObject& root = world.CreateObject("UI Root");
        root.Add<platform::ui::Canvas>().matchWidthOrHeight = 1;
        root.Add<gyre::UIGame>();
        platform::Transform& page = root.transform();

        auto* bars_ = Place(world, "UI Health Bar Area", page, {0, 0});
        markers = Place(world, "UI Hit Marker Area", page, {0, 0})->Get<gyre::UIHitMarkerArea>();
        markers->minInterval = 0.05f;  // about ten on screen at once
        points = Place(world, "UI Hud Area", page, {0, 0})->Get<gyre::UIHudArea>();
        tips = Place(world, "UI Pop Tip", page, {0, 80})->Get<gyre::UIPopTip>();
        Place(world, "UI Click Circle Area", page, {0, 0});
        for (int i = 0; i < 3; ++i) {
            slots.push_back(Place(world, "UI Weapon Info", page, {-260.0f + 260.0f * i, -400})->Get<gyre::UIWeaponInfo>());
        }
        soldiers = Place(world, "UI Enemy Counter", page, {40, -40})->Get<gyre::UIEnemyCounter>();
        Place(world, "UI Enemy Counter Vehicle", page, {270, -40});
        playerHP = Place(world, "UI Player HP", page, {0, 480})->Get<gyre::UIHealthBar>();
        Place(world, "UI Coin", page, {-40, -40});

        gyre::UIHealthBarArea& area = *bars_->Get<gyre::UIHealthBarArea>();
        for (int i = 0; i < 30; ++i) {
            const float t = static_cast<float>(i) / 30.0f;
            // Spreads the vehicles over radii from 20 to below 85 without random numbers. For i =
            // 10, t is a third, 7t leaves a remainder of a third and the radius is about 41.7; the
            // angle is 4 and a third turns, that is 120 degrees. As 7 and 13 share no factor with
            // 30, the radii and the angles each take 30 different values.
            const float radius = 20 + 65 * std::fmod(t * 7.0f, 1.0f);
            const float angle = t * 6.2831853f * 13.0f;
            platform::SceneObject& v = world.CreateObject("Vehicle " + std::to_string(i));
            v.transform().position({radius * std::sin(angle), 0, radius * std::cos(angle) * 1.03f});
            vehicles.push_back(&v);
            gyre::UIHealthBar* bar = area.AddHealthBar(v.transform(), {0, 3, 0});
            bar->Value(1);
            bars.push_back(bar);
            hp.push_back(1);
        }
        // Texts are looked up once here, which keeps the lookup out of the measured frames.
        for (const char* term : {"enemy_killed", "vehicle_destroyed", "missile_destroyed", "crate_destroyed"}) {
            texts.push_back(gyre::TextUtils::Loc(term));
        }
        gyre::WeaponData weapon;
        weapon.name = "Machine Gun";
        weapon.imageSprite = "UI Star";
        weapon.starLevel = 3;
        for (gyre::UIWeaponInfo* slot : slots) slot->Weapon(&weapon);
        world.Step(0);
    }

    // What a fight raises in one frame: a hit somewhere every frame, a kill tip every 0.4 s,
    // points every 0.25 s, vehicles creeping along, a reload running.
    void Fight() {
        ++frame;
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            platform::Transform& t = vehicles[i]->transform();
            const platform::Vec3 at = t.position();
            // The step turns by 0.01 radians a frame, so each vehicle goes round a circle of
            // radius 0.02 / 0.01 = 2 units in about 628 frames and does not drift away. Adding i
            // sets them off in different directions.
            t.position({at.x + 0.02f * std::cos(frame * 0.01f + i), 0, at.z + 0.02f * std::sin(frame * 0.01f + i)});
        }
        // 7 shares no factor with 30, so 30 frames in a row hit each bar once, in the order 7, 14,
        // 21, 28, 5 and so on.
        const std::size_t hit = static_cast<std::size_t>(frame * 7) % bars.size();
        // Loses 0.05 a hit and refills once 0.15 or less is left, so the bar keeps changing and
        // never reaches zero.
        hp[hit] = hp[hit] > 0.15f ? hp[hit] - 0.05f : 1.0f;
        bars[hit]->Width(220);
        bars[hit]->IsShowed(true);
        bars[hit]->Value(hp[hit]);
        markers->Add(vehicles[hit]->transform().position());
        if (frame % 24 == 0) tips->AddPureText(texts[static_cast<std::size_t>(frame / 24) % texts.size()]);
        if (frame % 15 == 0) points->Add(25 + frame % 50, {0, 20}, gyre::UIHudArea::Type::AddPoint);
        // The division comes before the remainder: frame 120 gives 200 - 2 = 198. The count runs
        // down to 1 and starts again at 200.
        if (frame % 60 == 0) soldiers->Count(200 - frame / 60 % 200);
        slots[0]->ReloadPercent(static_cast<float>(frame % 90) / 90.0f);
        // Falls from full to about half over 600 frames, then jumps back; frame 300 gives 0.75.
        playerHP->Value(1.0f - static_cast<float>(frame % 600) / 1200.0f);
    }
    // Every bar shown: each is shown again well before its two seconds run out.
    void ShowAll() {
        for (gyre::UIHealthBar* bar : bars) bar->IsShowed(true);
    }
};

void BM_InLevelHud(benchmark::State& state) {
    const std::string previousRoot = platform::Assets::Root();
    platform::Assets::Root(GYRE_SOURCE_DIR "/content");
    platform::Settings::Use(platform::Store::InMemory());
    platform::Input::Reset();
    {
        // The inner block destroys the Hud and its world before the input, settings and content
        // root are put back below.
        Hud hud;
        platform::UiOverlay& overlay = hud.world.Service<platform::UiOverlay>();
        std::uint64_t raised = 0;  // allocations inside the calls the enemies make
        const auto frame = [&] {
            platform::Input::Current().BeginFrame();
            const std::uint64_t before = gyre::bench::AllocationCount();
            hud.Fight();
            if (hud.frame % 60 == 0) hud.ShowAll();
            // Counts Fight and ShowAll only; what the step and the overlay allocate stays out of
            // this sum.
            raised += gyre::bench::AllocationCount() - before;
            hud.world.Step(0);
            // Comes after the step so that the triangles show the widgets as this frame left them.
            overlay.Build({1920, 1080});
            benchmark::DoNotOptimize(overlay.frame().screen().vertices.data());
        };
        hud.ShowAll();
        for (int i = 0; i < 900; ++i) frame();  // warm: pools grown, glyphs rasterised
        std::vector<double> frames;
        // Reserved before the allocation count is taken, and the loop stops recording at capacity,
        // so the list never grows inside the measurement. Frames past that point still count
        // toward allocations but not the median.
        frames.reserve(1 << 16);
        const std::uint64_t before = gyre::bench::AllocationCount();
        // The warm-up frames have added to this sum too, so it starts again together with the
        // count above.
        raised = 0;
        for (auto _ : state) {
            const auto begin = Clock::now();
            frame();
            if (frames.size() < frames.capacity()) {
                frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            }
        }
        // Read before the counters are filled in, since that may allocate as well.
        const std::uint64_t allocations = gyre::bench::AllocationCount() - before;
        std::nth_element(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2), frames.end());
        state.counters["median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
        const double iterations = static_cast<double>(state.iterations());
        state.counters["allocs/frame"] = static_cast<double>(allocations) / iterations;
        // Steady and raised add up to allocs/frame: 100 allocations over 10 frames, 30 of them
        // raised, give 10 = 7 + 3.
        state.counters["allocs/frame_steady"] = static_cast<double>(allocations - raised) / iterations;
        state.counters["allocs/frame_raised"] = static_cast<double>(raised) / iterations;
        // The counts from here on describe the screen after the last frame, not an average, and
        // show whether the load was really there.
        int bars = 0;
        for (gyre::UIHealthBar* bar : hud.bars) bars += bar->IsShowed() ? 1 : 0;
        state.counters["bars_shown"] = bars;
        int markers = 0;
        for (auto* m : hud.markers->GetAllInChildren<gyre::UIHitMarker>()) markers += m != nullptr;
        state.counters["markers_on_screen"] = markers;
        state.counters["tips_on_screen"] = static_cast<double>(hud.tips->activeItems.size());
        state.counters["points_on_screen"] = static_cast<double>(hud.points->GetAllInChildren<gyre::UIHudItem>().size());
        state.counters["vertices"] = static_cast<double>(overlay.frame().screen().vertices.size());
    }
    platform::Input::Reset();
    platform::Settings::Reset();
    platform::Assets::Root(previousRoot);
}
BENCHMARK(BM_InLevelHud)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
