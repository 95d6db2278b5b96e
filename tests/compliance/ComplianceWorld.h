#pragma once
// A world for the compliance screens: the shipped content, a fresh store in memory, the remote
// real-name switch on, a set local clock, and a finger that clicks controls and types through
// platform::Input one frame at a time, as a player does.
#include <cstdlib>
#include <string>

#include "TestWorld.h"
#include "platform/content/Assets.h"
#include "platform/input/Input.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/os/Os.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/store/Settings.h"
#include "platform/store/Store.h"
#include "platform/time/LocalClock.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

namespace gyre::testing {

class ComplianceWorld : public TestWorld {
protected:
    ComplianceWorld() {
        previousRoot_ = platform::Assets::Root();
        const char* content = std::getenv("GYRE_CONTENT");
        contentDir_ = content ? content : GYRE_SOURCE_DIR "/content";
        platform::Assets::Root(contentDir_);
        platform::Localization::Load(contentDir_, "en");
        platform::Settings::Use(platform::Store::InMemory());
        platform::RemoteConfig::Clear();
        platform::RemoteConfig::Set("RealName", "true");
        platform::LocalClock::Set({2028, 6, 14, 12, 0, 0});
        platform::Input::Reset();
        platform::Os::Reset();
        world.Service<platform::ui::UiEvents>().screenSize({1920, 1080});
    }
    ~ComplianceWorld() override {
        platform::Input::Reset();
        platform::Os::Reset();
        platform::LocalClock::Reset();
        platform::RemoteConfig::Clear();
        platform::Settings::Reset();
        platform::Assets::Root(previousRoot_);
    }

    template <class... Events>
    void Frame(const Events&... events) {
        platform::Input::Current().BeginFrame();
        (platform::Input::Current().Push(events), ...);
        world.Step(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Presses and lets go at the centre of the object at `path` below `root`; false when there is
    // no such control or what a finger there would reach is something else.
    bool Click(const platform::SceneObject& root, std::string_view path) {
        const platform::SceneObject* target = path.empty() ? &root : root.Find(path);
        const auto* rect = target ? target->Get<platform::ui::RectTransform>() : nullptr;
        if (!rect || !target->activeInHierarchy()) return false;
        const platform::Vec2 at = rect->LocalToScreen(rect->rect().center());
        const auto* hit = world.Service<platform::ui::UiEvents>().Raycast(at);
        if (!hit || !(hit == rect || hit->transform().IsChildOf(rect->transform()))) return false;
        Frame(platform::InputEvent::PointerMove(at), platform::InputEvent::PointerDown(at));
        Frame(platform::InputEvent::PointerUp(platform::Vec2{at}));
        return true;
    }
    void Type(const std::string& text) { Frame(platform::InputEvent::Text(text)); }

    platform::Store& store() { return platform::Settings::Current(); }
    const std::string& contentDir() const { return contentDir_; }

private:
    std::string previousRoot_;
    std::string contentDir_;
};

}  // namespace gyre::testing
