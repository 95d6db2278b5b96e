// A busy screen's UI frame: 500 elements (panels, bars and text labels holding 2,000 glyphs)
// laid out, hit-tested and turned into triangles every frame, texts laid out again each time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/input/Input.h"
#include "platform/render/UiOverlay.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"

namespace {

using namespace platform::ui;

struct BusyScreen {
    static constexpr int kRows = 50;  // each row: a panel, a bar, a button and 7 labels: 10 elements, 40 glyphs

    platform::World world;
    std::vector<Text*> texts;
    int elements = 0;

    BusyScreen() {
        world.time().fixedFrameSeconds(1.0f / 60.0f);
        world.Service<UiEvents>().screenSize({1920, 1080});
        platform::SceneObject& root = world.CreateObject("Canvas");
        root.Add<Canvas>();
        static const char* kWords[] = {"Coins9", "Area34", "HP1250", "Ammo30", "Score8", "关卡完成了", "Win!!"};
        for (int row = 0; row < kRows; ++row) {
            platform::SceneObject& panel = Make("Panel", root, {0, 520 - row * 21.0f}, {1800, 20});
            Image& back = panel.Add<Image>();
            back.shape = ImageShape::RoundedRectangle;
            auto& layout = panel.Add<HorizontalLayoutGroup>();
            layout.spacing = 4;
            platform::SceneObject& bar = Make("Bar", panel, {0, 0}, {160, 18});
            Image& fill = bar.Add<Image>();
            fill.type = ImageType::Filled;
            fill.fillMethod = FillMethod::Radial;
            fill.FillAmount(0.3f + row * 0.01f);
            platform::SceneObject& button = Make("Button", panel, {0, 0}, {120, 18});
            button.Add<Image>();
            button.Add<Button>();
            for (int k = 0; k < 7; ++k) {
                platform::SceneObject& label = Make("Label", panel, {0, 0}, {180, 18});
                Text& text = label.Add<Text>();
                text.text = kWords[k];
                text.fontSize = 16;
                text.raycastTarget = false;
                texts.push_back(&text);
            }
        }
    }

    platform::SceneObject& Make(const char* name, platform::SceneObject& parent, platform::Vec2 at, platform::Vec2 size) {
        platform::SceneObject& o = world.CreateObject(name, &parent.transform());
        auto& rect = o.Add<RectTransform>();
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        ++elements;
        return o;
    }
};

// One UI frame: pointer dispatch (layout, hit test, hover over a moving pointer), then the
// overlay's build (layout again, triangles), every text laid out afresh.
void BM_UiFrame500Elements2000Glyphs(benchmark::State& state) {
    BusyScreen screen;
    platform::UiOverlay& overlay = screen.world.Service<platform::UiOverlay>();
    UiEvents& events = screen.world.Service<UiEvents>();
    platform::Input::Reset();
    const platform::Vec2 size{1920, 1080};
    // Arg 1: the canvas builds into a frame of its own, without the overlay around it.
    const bool direct = state.range(0) == 1;
    Canvas& canvas = *screen.world.roots().front()->Get<Canvas>();
    platform::UiFrame own;
    float x = 0;
    const auto frame = [&] {
        x = x > 1900 ? 0 : x + 7;
        platform::Input::Current().BeginFrame();
        platform::Input::Current().Push(platform::InputEvent::PointerMove({x, 540}));
        for (Text* t : screen.texts) t->Invalidate();
        events.Run(screen.world, 1.0f / 60.0f);
        if (direct) {
            own.Clear();
            canvas.BuildUi(own, size);
        } else {
            overlay.Build(size);
        }
        benchmark::DoNotOptimize(overlay.frame().screen().vertices.data());
    };
    for (int i = 0; i < 300; ++i) frame();  // warm: glyphs rasterised, buffers grown
    const std::uint64_t before = gyre::bench::AllocationCount();
    for (auto _ : state) frame();
    const std::uint64_t allocations = gyre::bench::AllocationCount() - before;
    std::size_t glyphs = 0;
    for (Text* t : screen.texts) glyphs += t->Layout().glyphs().size();
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["elements"] = screen.elements;
    state.counters["glyphs"] = static_cast<double>(glyphs);
    state.counters["vertices"] =
        static_cast<double>((direct ? own : overlay.frame()).screen().vertices.size());
    platform::Input::Reset();
}
BENCHMARK(BM_UiFrame500Elements2000Glyphs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
