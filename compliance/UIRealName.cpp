/*
 * Checks a player's name and identity number, stores two flags from them and limits play time for
 * anyone not flagged as an adult. Submission validates the number, derives the age and either
 * closes the page or shows the not-adult popup. Separately, a repeating timer adds to today's
 * stored seconds and runs the check that shows the curfew, reminder or limit notice. The two sides
 * meet in the stored flags, so an adult verified during play stops being counted at the next tick.
 */
#include "compliance/UIRealName.h"

#include <regex>

#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/log/Log.h"
#include "platform/os/Os.h"
#include "platform/scene/World.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/store/Settings.h"
#include "platform/time/LocalClock.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "screens/UIPage.h"
#include "tween/TweenPosition.h"
#include "tween/TweenScale.h"

namespace gyre {
namespace {

const auto registered = platform::ComponentType<UIRealName>("UIRealName")
                            .Method("ShowInputPage", &UIRealName::ShowInputPage)
                            .Method("OnSubmit", &UIRealName::OnSubmit)
                            .Method("OnErrorPopupAreaTouchOK", &UIRealName::OnErrorPopupAreaTouchOK)
                            .Method("OnNotAdultPopupAreaTouchOK", &UIRealName::OnNotAdultPopupAreaTouchOK)
                            .Method("OnExitGame", &UIRealName::OnExitGame);

// 17 digits, then a digit or a capital X.
const char* const _pattern = R"(^(\d{6})(\d{4})(\d{2})(\d{2})(\d{3})([0-9]|X)$)";
// Weights for the first 17 digits by position. The weighted sum modulo 11 then indexes _validate,
// where remainder 2 selects the X.
constexpr std::array<int, 17> _weight = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
constexpr std::array<char, 11> _validate = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};

constexpr const char* kTypeKey = "RealNameIsType";
constexpr const char* kAdultKey = "RealNameIsAdult";
constexpr const char* kTimeKey = "GameTimeLength";
constexpr const char* kReminderKey = "IsReminder";

// Seconds since local midnight, 79200 and 28800. The comparisons in CheckGameTimeLength are
// strict, so play is allowed from 08:00:00 up to and including 22:00:00.
constexpr int kCurfewStart = 22 * 3600;
constexpr int kCurfewEnd = 8 * 3600;

// A function-local static is made on first use, so it does not depend on the order in which source
// files initialise their globals. It is returned by reference because callers assign to it.
platform::Ref<UIRealName>& Live() {
    static platform::Ref<UIRealName> live;
    return live;
}

// Falls back to off. Off makes IsType and IsAdult read true, so neither the page at start nor the
// timer appears.
bool SwitchOn() { return platform::RemoteConfig::GetBool("RealName", false); }

// With the date in the key, counters begin at zero on a new local day without any reset step.
std::string TodayKey(const char* key) { return key + platform::LocalClock::Now().DateText(); }

// The result is a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// Accepts ASCII digits only, with no sign or space. There is no range check, so keep the text
// short; callers here pass two or four digits. After a failure, value may hold the digits read so
// far.
bool Digits(std::string_view text, int& value) {
    value = 0;
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

// A controller already being destroyed counts as absent, here and in Instance.
UIRealName* UIRealName::Current() {
    UIRealName* live = Live().get();
    return live && !live->IsDestroying() ? live : nullptr;
}

UIRealName* UIRealName::Instance() {
    if (UIRealName* live = Live().get(); live && !live->IsDestroying()) return live;
    platform::World* world = platform::World::Current();
    if (!world) {
        platform::Log::Error("UIRealName: no world to make \"" + std::string(kTemplate) + "\" in");
        return nullptr;
    }
    auto made = platform::Assets::Instantiate(*world, kTemplate);
    if (!made) {
        platform::Log::Error("UIRealName: " + made.error().Message());
        return nullptr;
    }
    UIRealName* component = made.value()->Get<UIRealName>();
    if (!component) {
        // Without this, an object lacking the controller would stay in the world, and the next
        // call would add another.
        world->Destroy(*made.value());
        platform::Log::Error("UIRealName: template \"" + std::string(kTemplate) + "\" has no UIRealName");
        return nullptr;
    }
    // Create stores the same reference; repeating it lets the next call find this controller even
    // if Create has not run yet.
    Live() = platform::Ref<UIRealName>(component);
    return component;
}

void UIRealName::Reflect(platform::FieldVisitor& v) {
    v.Field("inputPage", inputPage);
    v.Field("inputArea", inputArea);
    v.Field("nameTextField", nameTextField);
    v.Field("idTextField", idTextField);
    v.Field("idErrorPopupArea", idErrorPopupArea);
    v.Field("notAdultPopupArea", notAdultPopupArea);
    v.Field("reminderPopupPage", reminderPopupPage);
    v.Field("exitGamePopupPage", exitGamePopupPage);
    v.Field("exitGamePopupText", exitGamePopupText);
}

void UIRealName::Create() {
    Live() = platform::Ref<UIRealName>(this);
}

void UIRealName::Start() {
    // A player who has not given a valid number yet is asked for one; a verified one never again.
    if (!IsType()) ShowInputPage();
}

void UIRealName::OnDestroy() {
    // Only the registered controller clears the reference, so an old one destroyed late does not
    // drop its successor.
    if (Live().get() == this) Live() = {};
}

// While the switch is off the stored flag is ignored, yet the setters still write it, so it counts
// again once the switch is on.
bool UIRealName::IsType() const { return !SwitchOn() || platform::Settings::Current().GetInt(kTypeKey, 0) > 0; }
void UIRealName::IsType(bool value) { platform::Settings::Current().SetInt(kTypeKey, value ? 1 : 0); }
bool UIRealName::IsAdult() const { return !SwitchOn() || platform::Settings::Current().GetInt(kAdultKey, 0) > 0; }
void UIRealName::IsAdult(bool value) { platform::Settings::Current().SetInt(kAdultKey, value ? 1 : 0); }

int UIRealName::TodayGameTimes() const { return platform::Settings::Current().GetInt(TodayKey(kTimeKey), 0); }
void UIRealName::TodayGameTimes(int seconds) { platform::Settings::Current().SetInt(TodayKey(kTimeKey), seconds); }
bool UIRealName::TodayIsReminder() const {
    return platform::Settings::Current().GetInt(TodayKey(kReminderKey), 0) > 0;
}
void UIRealName::TodayIsReminder(bool value) {
    platform::Settings::Current().SetInt(TodayKey(kReminderKey), value ? 1 : 0);
}

void UIRealName::ShowInputPage() {
    if (inputPage) inputPage->In();
}

void UIRealName::StartTimer() {
    if (IsAdult()) return;
    // A second start on the same screen restarts the count rather than counting twice.
    if (timer_) CancelTimer(timer_);
    // A minor who launches in the curfew or over the budget is told at once, in the launch wording.
    CheckGameTimeLength(true);
    // Starts even if the check above refused, so a player who stays on is checked again at each
    // tick.
    timer_ = Every(kTickSeconds, [this] { Tick(); });
}

void UIRealName::Tick() {
    // A player verified as an adult during the session is not counted any further.
    if (IsAdult()) {
        CancelTimer(timer_);
        // Zero means no timer; StartTimer tests this before cancelling.
        timer_ = 0;
        return;
    }
    // The total is stored at each tick, so it carries over to the next launch on the same day.
    // From 5097 seconds this tick stores 5100, and the check below then shows the reminder.
    const int total = TodayGameTimes() + static_cast<int>(kTickSeconds);
    TodayGameTimes(total);
    platform::Log::Info("Game time length: " + std::to_string(total));
    CheckGameTimeLength(false);
}

bool UIRealName::CheckGameTimeLength(bool isLaunch) {
    if (IsAdult()) return true;
    const platform::LocalDateTime now = platform::LocalClock::Now();
    const int secondOfDay = now.hour * 3600 + now.minute * 60 + now.second;
    // The curfew spans midnight, hence "or": 23:30:00 is 84600 and 07:00:00 is 25200, and both are
    // refused. Testing it first makes its text win over the limit text and keeps the reminder from
    // being used up at night.
    if (secondOfDay > kCurfewStart || secondOfDay < kCurfewEnd) {
        ShowExitNotice(kCurfewText);
        return false;
    }
    const int played = TodayGameTimes();
    // At exactly 5400 seconds the budget is spent. The reminder test uses >=, so a launch at 5250
    // seconds still shows it, and the day's flag keeps it to once a day.
    if (played < maxGameTimeLength) {
        if (played >= kReminderAt && !TodayIsReminder()) {
            if (reminderPopupPage) reminderPopupPage->In();
            TodayIsReminder(true);
            platform::Log::Info("UIRealName: five-minute reminder shown");
        }
        return true;
    }
    ShowExitNotice(isLaunch ? kLimitAtLaunchText : kLimitInPlayText);
    return false;
}

void UIRealName::ShowExitNotice(const char* message) {
    platform::Log::Info(std::string("UIRealName: exit notice: ") + message);
    if (exitGamePopupText) exitGamePopupText->Value(message);
    if (exitGamePopupPage) exitGamePopupPage->In();
}

void UIRealName::OnSubmit() {
    // A missing field reads as empty text and so ends in the error popup.
    const std::string_view name = Trim(nameTextField ? std::string_view(nameTextField->Value()) : std::string_view());
    const std::string_view id = Trim(idTextField ? std::string_view(idTextField->Value()) : std::string_view());
    // Names are counted in characters, not bytes: one Chinese character is three bytes.
    static const std::regex pattern(_pattern);
    // The cheaper tests run first. A lower-case x is refused, since the pattern and _validate both
    // hold a capital.
    const bool valid = platform::ui::CountCodePoints(name) > 1 && id.size() == 18 &&
                       std::regex_match(id.begin(), id.end(), pattern) && CheckId(id);
    if (!valid) {
        // A rejected number changes no flag, and the fields keep their text until the popup's OK
        // empties them.
        if (idErrorPopupArea) {
            idErrorPopupArea->In();
            idErrorPopupArea->State(true);
        }
        return;
    }
    // Set for minors too: it records that a valid number was given, so Start stops asking, while
    // IsAdult decides about the limits.
    IsType(true);
    if (CheckAdult(id) == 1) {
        IsAdult(true);
        if (successAction) successAction();
        if (inputPage) inputPage->Out();
    } else {
        // Written explicitly so that an earlier adult flag does not outlast this submission. Only
        // the input area leaves here; the page itself stays until the popup's OK.
        IsAdult(false);
        if (inputArea) inputArea->Out();
        if (notAdultPopupArea) notAdultPopupArea->In();
    }
    // The fields are emptied at once: the number stays nowhere it does not have to.
    if (nameTextField) nameTextField->Value("");
    if (idTextField) idTextField->Value("");
}

void UIRealName::OnErrorPopupAreaTouchOK() {
    if (nameTextField) nameTextField->Value("");
    if (idTextField) idTextField->Value("");
    if (idErrorPopupArea) idErrorPopupArea->Out();
}

// Ends the path OnSubmit began for a player not found to be an adult: the success action, held
// back there, runs now and the page closes. IsAdult stays false, so the time limits go on.
void UIRealName::OnNotAdultPopupAreaTouchOK() {
    if (successAction) successAction();
    if (notAdultPopupArea) notAdultPopupArea->Out();
    if (inputPage) inputPage->Out();
}

void UIRealName::OnExitGame() { platform::Os::RequestQuit(); }

bool UIRealName::CheckId(std::string_view id) const {
    if (id.size() != 18) return false;
    int sum = 0;
    for (std::size_t i = 0; i < _weight.size(); ++i) {
        if (id[i] < '0' || id[i] > '9') return false;
        sum += (id[i] - '0') * _weight[i];
    }
    // The digits 11 followed by fifteen zeros give 7 + 9 = 16, remainder 5, so the last character
    // must be 7.
    return id[17] == _validate[static_cast<std::size_t>(sum % 11)];
}

int UIRealName::CheckAdult(std::string_view input) {
    if (Trim(input).empty()) return 0;
    int year = 0, month = 0, day = 0;
    bool parsed = false;
    // The 15-character form holds a two-digit year, so 85 becomes 1985; the 18-character form has
    // all four digits. Any other length leaves parsed false and returns 0.
    if (input.size() == 15) {
        parsed = Digits(input.substr(6, 2), year) && Digits(input.substr(8, 2), month) && Digits(input.substr(10, 2), day);
        year += 1900;
    } else if (input.size() == 18) {
        parsed = Digits(input.substr(6, 4), year) && Digits(input.substr(10, 2), month) && Digits(input.substr(12, 2), day);
    }
    if (!parsed || !platform::LocalClock::IsCalendarDate(year, month, day)) return 0;
    const platform::LocalDateTime now = platform::LocalClock::Now();
    int age = now.year - year;
    // Takes a year off until the birthday is reached: for a birth on 15 June 2000, 14 June 2018
    // gives 18 - 1 = 17, a minor, and the next day gives 18, an adult.
    if (now.month < month || (now.month == month && now.day < day)) --age;
    return age < 18 ? 2 : 1;
}

}  // namespace gyre
