#pragma once
// The first screen: makes sure the user agreement has been accepted (asked once per install),
// then loads the start scene in the background and shows the progress in a bar.
//
//   scene "SC Loading": the bar's fill image and the agreement dialog page, whose controls are
//   bound to Agreed, DisAgreed and OpenPrivacyPolicyURL.
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace platform {
class SceneLoad;
namespace ui {
class Image;
}
}  // namespace platform

namespace gyre {

class UIPage;

class UILoading : public platform::Component {
public:
    static constexpr const char* kAgreedKey = "IsUserAgreed";
    // The least time the bar is up before the start scene replaces this one (real seconds).
    static constexpr float kMinShowSeconds = 1.0f;

    platform::Ref<platform::ui::Image> bar;
    platform::Ref<UIPage> privacyDialog;
    // The scene loaded behind this one.
    std::string targetScene = "SC Start";

    // Stored as 1 or 0; only a stored 1 counts as accepted.
    // The loading screen of the running scene, if any.
    static UILoading* Current();

    bool IsUserAgreed() const;
    void IsUserAgreed(bool agreed);

    void Agreed();
    void DisAgreed();
    void ShowPrivacy();
    // Opens the privacy-policy address of the services settings in the system browser.
    void OpenPrivacyPolicyURL();

    // The running background load, if any.
    const std::shared_ptr<const platform::SceneLoad>& load() const { return load_; }

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine LoadAsyncOperation();

    std::shared_ptr<const platform::SceneLoad> load_;
    bool loading_ = false;
};

}  // namespace gyre
