/*
 * Checks the real-name form and the play-time limits for minors. The form takes a name and an
 * identity number, checks the number and its birth date, and stores two flags: verified, and
 * adult. For a player who is not a verified adult, a timer adds to the day's play time every 3
 * seconds and opens a reminder, then an exit page at the limit or in the curfew. Tests set the
 * stored flags before Make, because the controller decides then whether to ask, and they set the
 * local clock before any check that depends on the date or hour.
 */
#include "compliance/UIRealName.h"

#include <gtest/gtest.h>

#include "ComplianceWorld.h"
#include "app/MadeUpIdentity.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "screens/UIPage.h"
#include "tween/TweenPosition.h"
#include "tween/TweenScale.h"

namespace gyre {
namespace {

using platform::LocalClock;
using platform::LocalDateTime;

// The real-name controller from its shipped template, on a screen a finger can reach.
class UIRealNameTest : public testing::ComplianceWorld {
protected:
    UIRealName& Make() {
        UIRealName* made = UIRealName::Instance();
        // ASSERT_NE needs a function that returns void, so a missing controller is only noted here
        // before it is dereferenced.
        EXPECT_NE(made, nullptr);
        Frames(40);  // the input page slides in
        return *made;
    }
    // Types into the two fields and presses the submit button, as a player does.
    void Enter(UIRealName& rn, const std::string& name, const std::string& id) {
        // Each Click fails if another control covers the target, so this also checks that a finger
        // can reach the form. The frames at the end give the popup or the closing page time to
        // move.
        const platform::SceneObject& area = rn.inputArea->object();
        ASSERT_TRUE(Click(area, "Name Field"));
        Type(name);
        ASSERT_TRUE(Click(area, "Id Field"));
        Type(id);
        ASSERT_TRUE(Click(area, "Submit"));
        Frames(30);
    }
    // A null page counts as not shown. An active object alone is not enough; the page must also be
    // in its shown state.
    static bool Shown(const UIPage* page) { return page && page->object().activeInHierarchy() && page->State(); }
    static bool Shown(const TweenScale* popup) {
        return popup && popup->object().activeInHierarchy() && popup->State();
    }
    std::string Today(const char* key) { return key + LocalClock::Now().DateText(); }
};

// Made-up numbers (nobody's), each with the check character computed here from the weights.
TEST_F(UIRealNameTest, CheckCharacterOfMadeUpNumbers) {
    const UIRealName* rn = UIRealName::Instance();
    ASSERT_NE(rn, nullptr);
    struct Case {
        std::string first17;
    };
    // Each entry holds six digits of region, eight of birth date and three of sequence. With the
    // standard weights the first one sums to 156, which leaves 2 after division by 11, so its
    // check character is X.
    const Case cases[] = {{"11010119900307002"}, {"44030420100615123"}, {"31010519851231888"},
                          {"51010720000229456"}, {"65010219491231001"}, {"11010520051108771"}};
    int sawX = 0;
    for (const Case& c : cases) {
        const char check = MadeUpIdentity::CheckCharacter(c.first17);
        sawX += check == 'X';
        EXPECT_TRUE(rn->CheckId(c.first17 + check)) << c.first17 << check;
        // Of the twelve endings tried, only the computed one may pass. A small x therefore fails
        // even where a capital X is right.
        for (const char other : std::string("0123456789Xx")) {
            if (other != check) {
                EXPECT_FALSE(rn->CheckId(c.first17 + other)) << c.first17 << other;
            }
        }
    }
    // A number whose weighted sum leaves 2 passes only with a capital X.
    std::string withX;
    // The sequence number changes the weighted sum, and roughly one number in eleven ends in X.
    // The bound turns a search that finds none into a failed assertion instead of an endless loop.
    for (int seq = 0; seq < 1000 && withX.empty(); ++seq) {
        const std::string id = MadeUpIdentity::Born(2000, 1, 1, "110101", seq);
        if (id.back() == 'X') withX = id;
    }
    ASSERT_FALSE(withX.empty());
    EXPECT_TRUE(rn->CheckId(withX));
    EXPECT_FALSE(rn->CheckId(withX.substr(0, 17) + "x"));
    EXPECT_FALSE(rn->CheckId(withX.substr(0, 16)));
}

TEST_F(UIRealNameTest, AgeOnEitherSideOfABirthdayAndTheShortForm) {
    struct Case {
        LocalDateTime today;
        std::string input;
        int expected;
    };
    const std::string born2010 = MadeUpIdentity::Born(2010, 6, 15);
    // The result is 1 for an adult, 2 for a minor and 0 for a number or date that cannot be read.
    // The 15-character form has a two-digit year, read as 19xx: 491231 is 31 December 1949, so
    // that person turns 18 on 31 December 1967.
    const Case cases[] = {
        {{2028, 6, 14}, born2010, 2},                  // the day before the 18th birthday
        {{2028, 6, 15}, born2010, 1},                  // the birthday itself
        {{2028, 5, 20}, born2010, 2},                  // an earlier month
        {{2029, 1, 1}, born2010, 1},
        {{2028, 6, 14}, "110101491231001", 1},         // 15 characters: 1949-12-31
        {{1967, 12, 30}, "110101491231001", 2},        // 17 years and 364 days
        {{1967, 12, 31}, "110101491231001", 1},
        {{2028, 6, 14}, "110101201002301234", 0},      // 30 February
        {{2028, 6, 14}, "110101201013011234", 0},      // month 13
        {{2028, 6, 14}, "11010120100615123", 0},       // 17 characters
        {{2028, 6, 14}, "1101012010061512345", 0},     // 19 characters
        {{2028, 6, 14}, "", 0},
        {{2028, 6, 14}, "                  ", 0},
        {{2028, 6, 14}, "1101012O1006151234", 0},      // a letter in the year
    };
    for (const Case& c : cases) {
        // CheckAdult takes today's date from the local clock, so each case sets it first.
        LocalClock::Set(c.today);
        EXPECT_EQ(UIRealName::CheckAdult(c.input), c.expected) << c.input << " on " << c.today.Text();
    }
}

TEST_F(UIRealNameTest, AdultEntersThroughTheFieldsAndOnlyTheFlagsAreStored) {
    UIRealName& rn = Make();
    // The timer is started before the player is verified, so the end of the test can show that
    // verification stops the count.
    rn.StartTimer();
    ASSERT_TRUE(Shown(rn.inputPage.get()));
    const std::string id = MadeUpIdentity::Number(30, LocalClock::Now());
    bool succeeded = false;
    rn.successAction = [&] { succeeded = true; };
    // The spaces around the name must not keep the entry from being accepted.
    Enter(rn, "  " + std::string(MadeUpIdentity::kName) + " ", id);
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(Shown(rn.inputPage.get()));
    EXPECT_EQ(store().GetInt("RealNameIsType"), 1);
    EXPECT_EQ(store().GetInt("RealNameIsAdult"), 1);
    EXPECT_TRUE(rn.IsType());
    EXPECT_TRUE(rn.IsAdult());
    // The count that ran while the player was unverified stops with the adult's verification.
    const int counted = rn.TodayGameTimes();
    // Nine seconds would hold three ticks of the timer if it still counted.
    Seconds(9);
    EXPECT_EQ(rn.TodayGameTimes(), counted);
    // Characters 7 to 14 of the number are the birth date. Neither they nor the name may turn up
    // in any stored value.
    for (const std::string& key : store().Keys()) {
        EXPECT_EQ(store().GetString(key).find(id.substr(6, 8)), std::string::npos) << key;
        EXPECT_EQ(store().GetString(key).find(MadeUpIdentity::kName), std::string::npos) << key;
    }
}

TEST_F(UIRealNameTest, MinorIsToldOfTheLimitsAndPlaysOnAfterConfirming) {
    UIRealName& rn = Make();
    Enter(rn, MadeUpIdentity::kName, MadeUpIdentity::Number(15, LocalClock::Now()));
    EXPECT_TRUE(Shown(rn.notAdultPopupArea.get()));
    EXPECT_FALSE(rn.inputArea->State());  // the fields slid away
    // A minor is stored as verified too; only the second flag tells the two apart.
    EXPECT_EQ(store().GetInt("RealNameIsType"), 1);
    EXPECT_EQ(store().GetInt("RealNameIsAdult"), 0);
    EXPECT_FALSE(rn.IsAdult());
    ASSERT_TRUE(Click(rn.notAdultPopupArea->object(), "OK"));
    // The page first has to leave the screen; its object is switched off after that.
    Frames(60);
    EXPECT_FALSE(Shown(rn.inputPage.get()));
    EXPECT_FALSE(rn.inputPage->object().activeSelf());
}

TEST_F(UIRealNameTest, BadEntriesShowTheInvalidNoticeAndStoreNothing) {
    const std::string good = MadeUpIdentity::Number(30, LocalClock::Now());
    struct Case {
        const char* why;
        std::string name;
        std::string id;
    };
    // Each case spoils a single part of an otherwise good entry. The wrong check character is 0,
    // or 1 where 0 would be right. The 15-character form is refused here although CheckAdult can
    // read it.
    const Case cases[] = {
        {"one character of name", "王", good},
        {"lower-case x", MadeUpIdentity::kName, [] {
             // Runs through sequence numbers until one ends in X, then lowers that letter, so the
             // letter's case is all that is wrong.
             for (int seq = 0;; ++seq) {
                 const std::string id = MadeUpIdentity::Born(1990, 1, 1, "110101", seq);
                 if (id.back() == 'X') return id.substr(0, 17) + "x";
             }
         }()},
        {"wrong check character", MadeUpIdentity::kName,
         good.substr(0, 17) + (good.back() == '0' ? '1' : '0')},
        {"too short", MadeUpIdentity::kName, good.substr(0, 17)},
        {"letter inside", MadeUpIdentity::kName, "11010A" + good.substr(6)},
        {"15-character form", MadeUpIdentity::kName, "110101491231001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        UIRealName& rn = Make();
        Enter(rn, c.name, c.id);
        EXPECT_TRUE(Shown(rn.idErrorPopupArea.get()));
        // HasKey is used because GetInt could not tell a stored 0 from a value that was never
        // written.
        EXPECT_FALSE(store().HasKey("RealNameIsType"));
        EXPECT_FALSE(store().HasKey("RealNameIsAdult"));
        ASSERT_TRUE(Click(rn.idErrorPopupArea->object(), "OK"));
        Frames(30);
        EXPECT_FALSE(Shown(rn.idErrorPopupArea.get()));
        EXPECT_EQ(rn.nameTextField->Value(), "");
        EXPECT_EQ(rn.idTextField->Value(), "");
        EXPECT_TRUE(Shown(rn.inputPage.get()));
        // Destroying the controller makes the next Make build a new one, with nothing left over
        // from this case.
        world.Destroy(rn.object());
        Frames(1);
    }
}

// A birth date that is not on the calendar passes the form's checks and counts as a minor.
TEST_F(UIRealNameTest, NumberWithANonCalendarBirthDateCountsAsAMinor) {
    UIRealName& rn = Make();
    // The number has a correct check character, so the form accepts it. CheckAdult gives 0 for
    // such a date, and only a result of 1 counts as an adult.
    Enter(rn, MadeUpIdentity::kName, MadeUpIdentity::Born(2001, 2, 30));
    EXPECT_TRUE(Shown(rn.notAdultPopupArea.get()));
    EXPECT_EQ(store().GetInt("RealNameIsAdult"), 0);
}

TEST_F(UIRealNameTest, VerifiedPlayerIsNotAskedAgainAndSwitchOffAsksNoOne) {
    // This has to be stored before the controller is made, or the input page would open.
    store().SetInt("RealNameIsType", 1);
    UIRealName& verified = Make();
    EXPECT_FALSE(Shown(verified.inputPage.get()));
    world.Destroy(verified.object());
    Frames(1);

    store().DeleteAll();
    platform::RemoteConfig::Set("RealName", "false");
    UIRealName& off = Make();
    EXPECT_FALSE(Shown(off.inputPage.get()));
    EXPECT_TRUE(off.IsType());
    EXPECT_TRUE(off.IsAdult());
    // The hour is inside the curfew and the count below is far over the limit, so either would
    // stop a minor. With the switch off neither does.
    LocalClock::Set({2028, 6, 14, 23, 30, 0});
    off.TodayGameTimes(99999);
    EXPECT_TRUE(off.CheckGameTimeLength(true));
    off.StartTimer();
    Seconds(10);
    EXPECT_FALSE(Shown(off.exitGamePopupPage.get()));
    EXPECT_EQ(off.TodayGameTimes(), 99999);  // nothing counted
}

// Curfew edges for a verified minor, on the timer's ticks.
TEST_F(UIRealNameTest, CurfewEdges) {
    // Only the verified flag is set. The adult flag is left unset, which makes this player a
    // minor.
    store().SetInt("RealNameIsType", 1);
    struct Case {
        LocalDateTime at;
        bool allowed;
    };
    // Play is allowed up to and including 22:00:00 and again from 08:00:00, so one second past ten
    // is already refused.
    const Case cases[] = {
        {{2028, 6, 14, 21, 59, 0}, true},  {{2028, 6, 14, 22, 0, 0}, true},  {{2028, 6, 14, 22, 0, 1}, false},
        {{2028, 6, 14, 23, 59, 59}, false}, {{2028, 6, 15, 0, 0, 0}, false}, {{2028, 6, 15, 7, 59, 0}, false},
        {{2028, 6, 15, 8, 0, 0}, true},    {{2028, 6, 15, 8, 0, 1}, true},
    };
    UIRealName& rn = Make();
    for (const Case& c : cases) {
        LocalClock::Set(c.at);
        EXPECT_EQ(rn.CheckGameTimeLength(false), c.allowed) << c.at.Text();
    }
    // On the timer: 21:59:59 plays; the tick at 22:00:02 shows the curfew text.
    rn.exitGamePopupPage->Out();
    Frames(60);
    LocalClock::Set({2028, 6, 14, 21, 59, 59});
    rn.StartTimer();
    Frames(2);
    EXPECT_FALSE(Shown(rn.exitGamePopupPage.get()));
    // The first tick comes 3 seconds after the start. The extra 0.05 makes sure that it has run by
    // the time the page is checked.
    Seconds(3.05f);
    EXPECT_TRUE(Shown(rn.exitGamePopupPage.get()));
    EXPECT_EQ(rn.exitGamePopupText->Value(), UIRealName::kCurfewText);
}

TEST_F(UIRealNameTest, ReminderOnceAndTheTwoWordingsOfTheLimit) {
    store().SetInt("RealNameIsType", 1);
    UIRealName& rn = Make();
    // Each tick adds 3 seconds: 5094 becomes 5097 and then 5100, which is 85 minutes and brings
    // the reminder. The limit is 5400, or 90 minutes.
    rn.TodayGameTimes(5094);
    rn.StartTimer();
    Seconds(3.05f);  // 5097: not yet
    EXPECT_FALSE(Shown(rn.reminderPopupPage.get()));
    Seconds(3);  // 5100
    EXPECT_TRUE(Shown(rn.reminderPopupPage.get()));
    EXPECT_TRUE(rn.TodayIsReminder());
    // The mark is stored under the day's own key, so it applies to this date only.
    EXPECT_EQ(store().GetInt(Today("IsReminder")), 1);
    Frames(30);  // the notice pops up before a finger can hit its button
    ASSERT_TRUE(Click(rn.reminderPopupPage->object(), "Panel/OK"));
    Frames(40);
    EXPECT_FALSE(Shown(rn.reminderPopupPage.get()));
    Seconds(60);  // 5160: no second reminder
    EXPECT_FALSE(Shown(rn.reminderPopupPage.get()));
    EXPECT_FALSE(Shown(rn.exitGamePopupPage.get()));

    // Jumps close to the limit while the same timer keeps running; two more ticks give 5397 and
    // 5400.
    rn.TodayGameTimes(5394);
    Seconds(3);  // 5397
    EXPECT_FALSE(Shown(rn.exitGamePopupPage.get()));
    Seconds(3);  // 5400
    EXPECT_TRUE(Shown(rn.exitGamePopupPage.get()));
    EXPECT_EQ(rn.exitGamePopupText->Value(), UIRealName::kLimitInPlayText);
    // The count has not changed. The argument true selects the launch wording, and the open page
    // takes the new text.
    EXPECT_FALSE(rn.CheckGameTimeLength(true));
    EXPECT_EQ(rn.exitGamePopupText->Value(), UIRealName::kLimitAtLaunchText);
    Frames(30);
    // The day character of the notices is U+2F47.
    for (const char* text : {UIRealName::kCurfewText, UIRealName::kLimitAtLaunchText, UIRealName::kLimitInPlayText}) {
        // U+2F47 is a radical that looks like the ordinary character U+65E5, so retyping the text
        // could swap them without anyone noticing.
        EXPECT_NE(std::string(text).find("\u2F47"), std::string::npos);
        EXPECT_EQ(std::string(text).find("\u65E5"), std::string::npos);
    }
    ASSERT_TRUE(Click(rn.exitGamePopupPage->object(), "Panel/Exit"));
    EXPECT_TRUE(platform::Os::QuitRequested());
}

TEST_F(UIRealNameTest, PausedTimeDoesNotCountAndANewDayStartsAtZero) {
    store().SetInt("RealNameIsType", 1);
    UIRealName& rn = Make();
    rn.StartTimer();
    // Three ticks give 9. The extra 0.05 keeps the check clear of the tick's exact moment.
    Seconds(9.05f);
    EXPECT_EQ(rn.TodayGameTimes(), 9);
    // A time scale of 0 stops the timer, though frames are still stepped for 30 seconds. After the
    // scale returns to 1 the count goes on from 9 to 12.
    world.time().timeScale(0);
    Seconds(30);
    EXPECT_EQ(rn.TodayGameTimes(), 9);
    world.time().timeScale(1);
    Seconds(3);
    EXPECT_EQ(rn.TodayGameTimes(), 12);
    EXPECT_EQ(store().GetInt("GameTimeLength06/14/2028"), 12);

    // The date is part of the key, so a new day reads an empty entry and starts at 0 while the old
    // day's 12 stays stored.
    LocalClock::Set({2028, 6, 15, 9, 0, 0});
    EXPECT_EQ(rn.TodayGameTimes(), 0);
    Seconds(3);
    EXPECT_EQ(store().GetInt("GameTimeLength06/15/2028"), 3);
    EXPECT_EQ(store().GetInt("GameTimeLength06/14/2028"), 12);
}

TEST_F(UIRealNameTest, MinorLaunchedInTheCurfewIsToldAtOnceInTheLaunchWording) {
    store().SetInt("RealNameIsType", 1);
    UIRealName& rn = Make();
    LocalClock::Set({2028, 6, 14, 22, 30, 0});
    rn.StartTimer();
    Frames(2);
    EXPECT_TRUE(Shown(rn.exitGamePopupPage.get()));
    EXPECT_EQ(rn.exitGamePopupText->Value(), UIRealName::kCurfewText);

    LocalClock::Set({2028, 6, 14, 12, 0, 0});
    // The count stands exactly at the limit. StartTimer checks at once, so the text is right
    // without a frame in between.
    rn.TodayGameTimes(5400);
    rn.StartTimer();
    EXPECT_EQ(rn.exitGamePopupText->Value(), UIRealName::kLimitAtLaunchText);
}

TEST_F(UIRealNameTest, InstanceGoesWithItsSceneAndIsMadeAgain) {
    UIRealName* first = UIRealName::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UIRealName::Instance(), first);
    EXPECT_EQ(UIRealName::Current(), first);
    world.DestroySceneObjects();
    // Destroyed objects go only when flushed, so Current is checked after this. Current never
    // makes a controller, while Instance does.
    world.FlushDestroyed();
    EXPECT_EQ(UIRealName::Current(), nullptr);
    UIRealName* second = UIRealName::Instance();
    ASSERT_NE(second, nullptr);
    // The new controller is not compared with the old pointer, because it could be given the same
    // address.
    EXPECT_EQ(UIRealName::Current(), second);
}

}  // namespace
}  // namespace gyre

namespace gyre {
namespace {

TEST_F(UIRealNameTest, PageTextsComeFromTheCurrentLanguage) {
    struct Case {
        const char* lang;
        const char* title;
        const char* submit;
    };
    for (const Case& c : {Case{"en", "Real-name registration", "Submit"}, Case{"zh", "实名认证", "提交"}}) {
        // The language is loaded before the controller is made, and each language gets a new
        // controller. The test says nothing about switching while a page is open.
        platform::Localization::Load(contentDir(), c.lang);
        UIRealName& rn = Make();
        const platform::SceneObject& area = rn.inputArea->object();
        EXPECT_EQ(area.Find("Title")->Get<platform::ui::Text>()->Value(), c.title);
        EXPECT_EQ(area.Find("Submit/Label")->Get<platform::ui::Text>()->Value(), c.submit);
        world.Destroy(rn.object());
        Frames(1);
    }
    // The fixture's destructor does not restore the language, so English is loaded again here.
    platform::Localization::Load(contentDir(), "en");
}

}  // namespace
}  // namespace gyre
