#pragma once
// The game's own protection of minors: the real-name page (a name and an 18-character citizen
// identity number), the check of that number and of the player's age, and for players who are
// not verified adults the daily play-time budget, its reminder and the night curfew. All of it is
// on the device and nothing is sent anywhere; the name and the number are never logged or stored,
// only the flags below. The remote switch "RealName" turns the whole feature on.
//
//   template "UI Real Name": made on first access in a scene, it goes with that scene.
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform::ui {
class InputField;
class Text;
}  // namespace platform::ui

namespace gyre {

class TweenPosition;
class TweenScale;
class UIPage;

class UIRealName : public platform::Component {
public:
    static constexpr const char* kTemplate = "UI Real Name";
    static constexpr int maxGameTimeLength = 5400;  // the daily budget in seconds
    static constexpr int kReminderAt = 5100;        // five minutes before the budget is used up
    static constexpr float kTickSeconds = 3;

    // The live instance of this scene, or one made now from the template; nullptr only when the
    // template cannot be made.
    static UIRealName* Instance();
    // The live instance without making one; nullptr when there is none.
    static UIRealName* Current();

    std::function<void()> successAction;  // nothing in the game sets it
    platform::Ref<UIPage> inputPage;
    platform::Ref<TweenPosition> inputArea;
    platform::Ref<platform::ui::InputField> nameTextField;
    platform::Ref<platform::ui::InputField> idTextField;
    platform::Ref<TweenScale> idErrorPopupArea;
    platform::Ref<TweenScale> notAdultPopupArea;
    platform::Ref<UIPage> reminderPopupPage;
    platform::Ref<UIPage> exitGamePopupPage;
    platform::Ref<platform::ui::Text> exitGamePopupText;

    // Stored flags; while the remote switch is off both read true.
    bool IsType() const;
    void IsType(bool value);
    bool IsAdult() const;
    void IsAdult(bool value);
    // Today's counters, under keys that end in today's local date.
    int TodayGameTimes() const;
    void TodayGameTimes(int seconds);
    bool TodayIsReminder() const;
    void TodayIsReminder(bool value);

    void ShowInputPage();
    // Starts counting play time (a 3-second game-time timer) unless the player is an adult.
    void StartTimer();
    // May the player go on playing; shows the curfew, reminder or limit notice as due.
    bool CheckGameTimeLength(bool isLaunch);

    void OnSubmit();
    void OnErrorPopupAreaTouchOK();
    void OnNotAdultPopupAreaTouchOK();
    void OnExitGame();

    // The check character of the 18-character number (ISO 7064 MOD 11-2).
    bool CheckId(std::string_view id) const;
    // 1 adult, 2 minor, 0 unusable input; the age is taken on the platform clock's local date.
    static int CheckAdult(std::string_view input);

    // The texts of the exit notice.
    static constexpr const char* kCurfewText = "您在22点以后不能游玩，请明⽇8点以后再次游玩。";
    static constexpr const char* kLimitAtLaunchText = "您的账号已达到每⽇游戏时间上限，\n请明⽇8点以后再次登陆。";
    static constexpr const char* kLimitInPlayText = "您的账号已到达每⽇游戏时间上限。";

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowExitNotice(const char* message);
    void Tick();

    platform::TimerId timer_ = 0;
};

}  // namespace gyre
