/*
 * Turns the parsed options into one run of the game and an exit code. RunGame settles the content
 * folder, loads the service settings, lays the launch settings over them, opens the player's store
 * and seeds the random numbers. It then builds the window, the world and its frame systems, and
 * steps the world until a limit, a quit request or the end of an autoplayed level. Results are
 * gathered while the world still lives. Exit code 2 marks refused arguments or settings, 1 a run
 * that failed.
 */
#include "app/Application.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/ArgumentChecks.h"
#include "app/Autoplay.h"
#include "app/LevelWatch.h"
#include "app/RunReport.h"
#include "app/ShopLog.h"
#include "core/GameManager.h"
#include "progress/LevelManager.h"
#include "platform/app/LaunchSettings.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/app/RunMode.h"
#include "platform/content/Assets.h"
#include "platform/content/Layers.h"
#include "platform/content/SceneManager.h"
#include "platform/content/detail/ContentLimits.h"
#include "platform/app/Window.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/os/Links.h"
#include "platform/os/Os.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/World.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/AntiAddictionSettings.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/store/Settings.h"
#include "platform/store/Store.h"
#include "platform/time/LocalClock.h"
#include "platform/time/ServiceClock.h"

namespace gyre {
namespace {

using Clock = std::chrono::steady_clock;

// The first match wins: the option, a non-empty GYRE_CONTENT, a `content` folder with `scenes` in
// the working directory, then the path built into the program. Only the third is tested here;
// RunGame checks the chosen folder afterwards.
std::string FindContent(const Options& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    if (const char* env = std::getenv("GYRE_CONTENT"); env && *env) return env;
    if (std::filesystem::is_directory("content/scenes")) return "content";
    return GYRE_CONTENT_DIR;
}

// An unreadable file gives an empty text, and the parser is told not to throw. Broken JSON, too
// deep nesting and a missing name therefore all end in the same error line and an empty result,
// which RunGame treats as a failed start.
std::string StartScene(const std::string& contentDir) {
    std::ifstream in(contentDir + "/settings/project.json", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto json = platform::detail::NestedTooDeep(text) ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
    if (json.is_object() && json.contains("startScene") && json["startScene"].is_string()) {
        return json["startScene"].get<std::string>();
    }
    platform::Log::Error("settings/project.json: /startScene: expected the name of the first scene");
    return {};
}

// Starts every frame with fresh input edges, takes the window's events, then plays the events
// of a script that are due.
class InputFrame : public platform::FrameSystem {
public:
    std::optional<platform::ScriptedInput> script;
    platform::Window* window = nullptr;

    // Edges are cleared first so that what the window and the script deliver belongs to this
    // frame. The script follows unscaled time, so slowing or pausing the game does not delay its
    // events. A quit request does not cut the frame short; the main loop sees it at its next
    // check.
    void Run(platform::World& world, float) override {
        platform::Input::Current().BeginFrame();
        if (window && !window->PollEvents()) platform::Os::RequestQuit();
        if (window) platform::Screen::Size(window->width(), window->height());
        if (script) script->Advance(world.time().unscaledTime());
    }
};

// An autoplayed level runs on this long after it is won or lost, so its end can be seen.
constexpr double kAfterLevelEndSeconds = 3;

// Registers a handler for each settings section, then applies the launch settings one by one. The
// first refused setting prints its reason and returns false, with the earlier ones left applied.
// Some handlers write through references to the caller's variables, so those must outlive any use
// of the handlers.
bool ApplySettings(const Options& options, std::string& inputScript, int& samples, Autoplay& autoplay) {
    autoplay.RegisterSettings();
    // Smoothing costs a software renderer dearly; `--set render.samples=1` turns it off.
    platform::LaunchSettings::Register("render", [&samples](const std::string& key, const std::string& value,
                                                            std::string& why) {
        int parsed = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        // The number must fill the whole text: "4" passes, "4x" stops early and is refused, and
        // "0" and "17" are out of range. Parsing into a separate variable keeps `samples`
        // unchanged on a refusal.
        if (key != "samples" || ec != std::errc() || end != value.data() + value.size() || parsed < 1 || parsed > 16) {
            why = key == "samples" ? "render.samples expects 1 to 16, got \"" + value + "\""
                                   : "unknown setting \"render." + key + "\"";
            return false;
        }
        samples = parsed;
        return true;
    });
    // This section takes any key and never refuses one.
    platform::LaunchSettings::Register("remote", [](const std::string& key, const std::string& value, std::string&) {
        platform::RemoteConfig::Set(key, value);
        return true;
    });
    platform::LaunchSettings::Register("ads", [](const std::string& key, const std::string& value, std::string& why) {
        return platform::AdSettings::Set(key, value, why);
    });
    platform::LaunchSettings::Register("antiAddiction", [](const std::string& key, const std::string& value,
                                                           std::string& why) {
        return platform::AntiAddictionSettings::Set(key, value, why);
    });
    platform::LaunchSettings::Register("links", [](const std::string& key, const std::string& value, std::string& why) {
        return platform::Links::Set(key, value, why);
    });
    // The device's local time for this run (curfews and day changes without waiting for them).
    platform::LaunchSettings::Register("clock", [](const std::string& key, const std::string& value, std::string& why) {
        // A wrong key and an unreadable time both leave this empty; the message below tells them
        // apart.
        const auto now = key == "now" ? platform::LocalClock::Parse(value) : std::nullopt;
        if (!now) {
            why = key == "now" ? "clock.now expects a local time like 2028-06-14T21:59:00, got \"" + value + "\""
                               : "unknown setting \"clock." + key + "\"";
            return false;
        }
        platform::LocalClock::Set(*now);
        return true;
    });
    platform::LaunchSettings::Register("input", [&inputScript](const std::string& key, const std::string& value,
                                                               std::string& why) {
        if (key != "script") {
            why = "unknown setting \"input." + key + "\"";
            return false;
        }
        inputScript = value;
        return true;
    });
    for (const auto& [key, value] : options.settings) {
        std::string why;
        if (!platform::LaunchSettings::Apply(key, value, why)) {
            std::fprintf(stderr, "gyre: %s\n%s", why.c_str(), Usage());
            return false;
        }
    }
    return true;
}

}  // namespace

int RunGame(const Options& options) {
    if (options.headless && !options.screenshot.empty()) {
        std::fprintf(stderr, "gyre: --screenshot needs a drawn frame: use --offscreen or the window, not --headless\n%s",
                     Usage());
        return 2;
    }

    const auto wallStart = Clock::now();
    // Set before content and services are loaded, so code that asks for the run mode meanwhile
    // gets this run's answer.
    platform::RunMode::IsHeadless(options.headless);
    platform::RunMode::IsDevelopment(options.dev);

    const std::string content = FindContent(options);
    if (const std::string why = CheckRunArguments(options, content); !why.empty()) {
        std::fprintf(stderr, "gyre: %s\n%s", why.c_str(), Usage());
        return 2;
    }
    if (!std::filesystem::is_directory(content)) {
        std::fprintf(stderr, "gyre: no content folder at %s\n", content.c_str());
        return 1;
    }
    platform::Assets::Root(content);
    platform::Layers::Load(content);
    // The file's values go in first; ApplySettings below then lets the launch settings override
    // them.
    platform::RemoteConfig::Load(content + "/settings/services.json");
    platform::AdSettings::Load(content + "/settings/services.json");
    platform::AntiAddictionSettings::Load(content + "/settings/services.json");
    platform::Links::Load(content + "/settings/services.json");
    std::string inputScript;
    int samples = 4;
    Autoplay autoplay;
    if (!ApplySettings(options, inputScript, samples, autoplay)) return 2;

    // Opened only after the arguments and settings are accepted, so a refused run returns before
    // reaching the player's store. The saved language below is read from it.
    platform::Settings::Use(platform::Store::Open(platform::Store::DefaultPath(options.dataDir)));
    // The option wins over the saved language, and "en" serves when neither is there.
    const std::string lang =
        options.lang.empty() ? platform::Settings::Current().GetString("language", "en") : options.lang;
    platform::Localization::Load(content, lang);

    // Without a given seed the clock supplies one. It is logged below, so the same run can be
    // asked for again.
    const auto seed = options.seed.value_or(
        static_cast<unsigned long long>(Clock::now().time_since_epoch().count()));
    platform::Random::Shared().Seed(seed);
    if (options.seed && platform::AdSettings::Current().seed == 0) {
        // A seeded run repeats as a whole: the simulated advertising network draws from the same seed
        // unless `ads.seed` names its own.
        platform::AdSettings settings = platform::AdSettings::Current();
        // A seed of 0 in the advert settings counts as none given, so a run seed of 0 is passed on
        // as 1, while 42 stays 42.
        settings.seed = *options.seed != 0 ? *options.seed : 1;
        platform::AdSettings::Use(settings);
    }
    platform::Log::Info("gyre run, seed " + std::to_string(seed) + ", content " + content);

    // Headless runs keep a screen size too: cameras still project and aim.
    platform::Screen::Size(options.width, options.height);
    // Declared outside the world's block, window before graphics. Destruction runs in reverse, so
    // the world goes first, then the graphics, then the window. Both pointers stay null in a
    // headless run, and later steps test them for that.
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Graphics> graphics;
    if (!options.headless) {
        std::string why;
        window = platform::Window::Open({"Gyre", options.width, options.height, options.offscreen, true}, why);
        if (!window) {
            std::fprintf(stderr, "gyre: cannot draw%s: %s\n", options.offscreen ? " offscreen" : " in a window", why.c_str());
            return 1;
        }
        // The window's own size replaces the requested one, as the two may differ.
        platform::Screen::Size(window->width(), window->height());
        graphics = std::make_unique<platform::Graphics>(samples);
    }

    // Both live outside the block because they are filled while the world exists and used after it
    // is gone.
    RunReport report;
    bool screenshotFailed = false;
    {
        platform::World world;
        world.time().fixedFrameSeconds(options.fixedDt);
        // The simulated services wait by the frames too, or a busy machine would change what they answer when.
        if (options.fixedDt > 0) platform::ServiceClock::Stepped(true);
        InputFrame input;
        if (!inputScript.empty()) {
            input.script = platform::ScriptedInput::Load(inputScript);
            if (!input.script) return 1;  // the log says what is wrong with it
        }
        input.window = window.get();
        world.AddSystem(platform::FramePhase::Input, input);
        autoplay.untilLevelEnd = !options.scene.empty();
        if (options.autoplay) world.AddSystem(platform::FramePhase::Input, autoplay);
        if (graphics) world.AddSystem(platform::FramePhase::Draw, *graphics);

        // Sound: a device renders the mixer in window and offscreen runs; headless runs (and
        // machines without a sound card) mix from the frame loop instead.
        platform::AudioOutput audio(platform::AudioSystem::Of(world).mixer());
        if (!options.headless) audio.Start();

        // Declared after the world they work on, so both are destroyed before it.
        platform::SceneManager scenes(world);
        LevelWatch watch(scenes);
        world.AddSystem(platform::FramePhase::EndOfFrame, watch);
        // The advertising network's full-screen page lies over every scene of a drawn run.
        if (!options.headless) platform::Assets::InstantiateKept(world, "PF Ad Page");
        // The phone's short messages show over everything in a drawn run; headless runs log them.
        if (!options.headless) platform::Assets::InstantiateKept(world, "PF Toast");

        // A scene named in the options replaces the project's start scene.
        const std::string first = options.scene.empty() ? StartScene(content) : options.scene;
        if (first.empty() || scenes.LoadSceneNow(first)) {
            report.errors = platform::Log::Errors();
            if (!options.report.empty()) report.Write(options.report);
            return 1;
        }
        // A stage's scene started by name plays as that stage: its numbers, its trial offer, its end.
        if (!options.scene.empty() && gyre::GameManager::instance) LevelManager::SetCurrentWithSceneName(options.scene);

        auto last = Clock::now();
        std::optional<double> sceneEnd;
        // The stop conditions are tested before a step, so a limit already reached costs no
        // further frame. With a fixed step of 0.02 and a limit of 10 seconds, the loop ends once
        // the time reaches 9.99.
        for (;;) {
            if (options.frames && static_cast<long long>(world.time().frameCount()) >= *options.frames) break;
            // Half a fixed frame of slack: float frame times summed fall just short of round figures.
            if (options.seconds && world.time().unscaledTime() >= *options.seconds - options.fixedDt * 0.5) break;
            if (platform::Os::QuitRequested()) break;
            // A stage count of 0 or less sets no limit; with 3, the run stops once the watch has
            // counted three passed stages.
            if (options.autoplay && autoplay.stages > 0 && watch.Passed() >= autoplay.stages) {
                break;
            }
            // The first end counts: the game may go on to other scenes meanwhile.
            if (!sceneEnd && watch.endedAt()) sceneEnd = watch.endedAt();
            // Applies to an autoplayed scene started by name. A level that ended at 40 seconds,
            // with a fixed step of 0.02, stops the run at 42.99.
            if (options.autoplay && !options.scene.empty() && sceneEnd &&
                world.time().unscaledTime() >= *sceneEnd + kAfterLevelEndSeconds - options.fixedDt * 0.5) {
                break;
            }
            const auto now = Clock::now();
            // Passes the real time since the previous pass began, sleep included; on the first
            // pass that is close to zero.
            world.Step(std::chrono::duration<double>(now - last).count());
            if (window) window->SwapBuffers();
            last = now;
            // The wait is counted from the start of the frame, so the work done is part of it: at
            // 60 frames a second the loop wakes about 16.7 ms after `now`, and a slower frame does
            // not wait at all. A target of 0 or less falls back to 60. Fixed-step runs skip the
            // wait and go as fast as they can.
            if (options.fixedDt <= 0) {
                // Measured time: keep to the target frame rate instead of spinning.
                const int fps = world.time().targetFrameRate() > 0 ? world.time().targetFrameRate() : 60;
                std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / fps));
            }
        }
        // Taken after the loop, so it shows the end of the run. A failed write is remembered
        // instead of returned at once: the report is still written, and the exit code becomes 1.
        if (graphics && !options.screenshot.empty()) {
            platform::Image shot;
            graphics->ReadPixels(shot);
            std::string why;
            if (!platform::WritePng(shot, options.screenshot, why)) {
                platform::Log::Error("screenshot: " + why);
                screenshotFailed = true;
            }
        }
        // Copied here because the world, the scene manager and the watch end with this block.
        report.frames = static_cast<long long>(world.time().frameCount());
        report.simSeconds = world.time().unscaledTime();
        report.scenes = scenes.history();
        report.level = watch.level();
        report.stages = watch.stages();
        report.progress = LevelWatch::Progress();
        for (const ShopEntry& entry : ShopLog::Entries())
            report.shop.push_back({entry.kind, entry.name, entry.price, entry.coinsAfter});
    }
    // Read from the store after the world is gone, so a change saved during its destruction is
    // counted.
    report.coins = platform::Settings::Current().GetInt("coin", 0);
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    // Counted after the screenshot, so its failure is part of the number.
    report.errors = platform::Log::Errors();
    // Flushed before the report is written, so a report that cannot be written does not keep the
    // player's progress from being saved.
    platform::Settings::Current().Flush();
    if (!options.report.empty() && !report.Write(options.report)) return 1;
    return screenshotFailed ? 1 : 0;
}

}  // namespace gyre
