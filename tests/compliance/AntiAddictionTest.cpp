/*
 * Checks the bridge between the game and the anti-addiction service, and the reading of that
 * service's settings. Launch adds the component, which starts the simulated service with a stored
 * user identifier; coded messages and exceptions then come back on the service's thread and end up
 * as toasts, a log line or a request to quit. Settings, service and run mode are shared by the
 * whole process, so the fixture resets them on both sides of a test. Messages must be set before
 * Launch, and results are read only after the service has gone idle.
 */
#include "compliance/AntiAddiction.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "ComplianceWorld.h"
#include "ContentFolder.h"
#include "platform/app/RunMode.h"
#include "platform/sdk/AntiAddictionSdk.h"
#include "platform/sdk/AntiAddictionSettings.h"

namespace gyre {
namespace {

using platform::AntiAddictionSdk;
using platform::AntiAddictionSettings;

// The longest wait for the service in seconds, far above the delays of a few milliseconds that the
// tests set.
constexpr double kWait = 5;

// The bridge in a scene of its own, with the simulated service answering within milliseconds.
class AntiAddictionTest : public testing::ComplianceWorld {
protected:
    AntiAddictionTest() {
        AntiAddictionSdk::Reset();
        // Starts from default settings with no messages, so a test receives only those it asks for
        // through Send.
        AntiAddictionSettings settings;
        settings.clientId = "a1b2c3d4e5f6g7h8i9";
        settings.initSeconds = 0.001;
        settings.messages = {};
        AntiAddictionSettings::Use(settings);
    }
    ~AntiAddictionTest() override {
        AntiAddictionSdk::Reset();
        AntiAddictionSettings::Reset();
        // One test turns headless mode on, which would keep later tests from seeing toasts.
        platform::RunMode::IsHeadless(false);
    }
    void Send(const std::string& messages) {
        std::string why;
        ASSERT_TRUE(AntiAddictionSettings::Set("messages", messages, why)) << why;
    }
    void Launch() {
        // No frame is stepped here, so the component has to contact the service as it is added.
        world.CreateObject("Anti Addiction").Add<AntiAddiction>();
        ASSERT_TRUE(AntiAddictionSdk::WaitUntilIdle(kWait));
    }
};

TEST_F(AntiAddictionTest, IdentifierIsMadeOnceAndKeptForTheInstall) {
    Launch();
    const std::string first = store().GetString(AntiAddiction::kUserIdentifierKey);
    // This is the form of a random, version 4 UUID: the third group starts with 4 and the fourth
    // with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(first, std::regex("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")))
        << first;
    EXPECT_EQ(AntiAddictionSdk::StartedUser(), first);
    // A second launch adds another component, which has to find the stored identifier and not make
    // a new one.
    Launch();
    EXPECT_EQ(store().GetString(AntiAddiction::kUserIdentifierKey), first);
    EXPECT_EQ(AntiAddictionSdk::StartedUser(), first);
    // Wiping the stored values makes a new one.
    store().DeleteAll();
    Launch();
    const std::string fresh = store().GetString(AntiAddiction::kUserIdentifierKey);
    // 32 hexadecimal digits and 4 hyphens make 36 characters.
    EXPECT_EQ(fresh.size(), 36u);
    EXPECT_NE(fresh, first);
}

TEST_F(AntiAddictionTest, CodedMessagesFromTheServiceThread) {
    struct Case {
        std::string messages;
        bool inGame;
        std::vector<std::string> toasts;
        bool quit;
    };
    // A message is written as code@seconds=description, and semicolons separate several. Code 500
    // lets the player in, 1030 and 1095 show their description, and 9002 asks the game to quit.
    const Case cases[] = {
        {"500@0.001", true, {}, false},
        {"1030@0.001=您今日游戏时间已达上限", false, {"您今日游戏时间已达上限"}, false},
        {"1095@0.001=Notice one;1030@0.002=Notice two", false, {"Notice one", "Notice two"}, false},
        {"9002@0.001", false, {}, true},
        {"0@0.001=a;501@0.001=b;1031@0.001=c;9001@0.001=d;-1@0.001=e", false, {}, false},  // ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages);
        // Clears toasts and the quit request, so that one case cannot pass or fail on what another
        // left behind.
        platform::Os::Reset();
        Send(c.messages);
        // The capture has to exist before Launch, because the line it looks for is logged while
        // the service answers.
        platform::LogCapture log;
        Launch();
        // The first case lets the player in; the later ones expect false, so a new launch must not
        // keep that state.
        EXPECT_EQ(AntiAddictionSdk::InGame(), c.inGame);
        EXPECT_EQ(log.Contains("玩家登录后判断当前玩家可以进行游戏"), c.inGame);
        EXPECT_EQ(platform::Os::TakeToasts(), c.toasts);
        EXPECT_EQ(platform::Os::QuitRequested(), c.quit);
    }
}

TEST_F(AntiAddictionTest, ExceptionsComeBackAsToasts) {
    AntiAddictionSettings settings = AntiAddictionSettings::Current();
    settings.clientId = "";  // not set for this build
    AntiAddictionSettings::Use(settings);
    Launch();
    const auto toasts = platform::Os::TakeToasts();
    ASSERT_EQ(toasts.size(), 2u);  // the bad identifier, then the start that follows it
    EXPECT_NE(toasts[0].find("client identifier"), std::string::npos);
    EXPECT_NE(toasts[1].find("before a successful initialisation"), std::string::npos);
    EXPECT_EQ(AntiAddictionSdk::StartedUser(), "");

    // The service refuses the platform login the game never asks for.
    settings.clientId = "a1b2c3d4e5f6g7h8i9";
    AntiAddictionSettings::Use(settings);
    // Goes to the service directly, since the component never asks for this login. Its own static
    // callbacks are passed in, so the refusal still travels through OnException to a toast.
    AntiAddictionSdk::Init({settings.clientId, true, true, false}, &AntiAddiction::OnMessage,
                           &AntiAddiction::OnException);
    AntiAddictionSdk::Startup(true, "someone");
    ASSERT_TRUE(AntiAddictionSdk::WaitUntilIdle(kWait));
    EXPECT_EQ(platform::Os::TakeToasts().size(), 1u);
}

TEST_F(AntiAddictionTest, ToastFromAnyThreadReachesTheUiAndHeadlessOnlyLogs) {
    // The join makes sure that the toast has been handed over before the next line reads it.
    std::thread([] { AntiAddiction::_ShowAndroidToastMessage("from the service"); }).join();
    EXPECT_EQ(platform::Os::TakeToasts(), std::vector<std::string>{"from the service"});
    platform::RunMode::IsHeadless(true);
    platform::LogCapture log;
    AntiAddiction::_ShowAndroidToastMessage("nobody sees this");
    EXPECT_TRUE(log.Contains("nobody sees this"));
    // The earlier toast was already taken out, so anything found here would come from the headless
    // call.
    EXPECT_TRUE(platform::Os::TakeToasts().empty());
}

TEST(AntiAddictionSettingsTest, MessagesAndClientIdsAsText) {
    struct Case {
        std::string text;
        bool ok;
        std::vector<platform::AntiAddictionMessage> messages;
    };
    // Accepted messages come out in order of time: a bare 500 has a delay of 0 and so moves ahead
    // of 1030 at 2 seconds. A missing number after the @, a code that is not a number, a negative
    // delay and a huge one each reject the text.
    const Case cases[] = {
        {"500@0.5", true, {{500, 0.5, ""}}},
        {"1030@2=Rest a while;500", true, {{500, 0, ""}, {1030, 2, "Rest a while"}}},
        {"", true, {}},
        {"500@", false, {}},
        {"abc@1", false, {}},
        {"500@-1", false, {}},
        {"500@1e9", false, {}},
    };
    for (const Case& c : cases) {
        const auto parsed = AntiAddictionSettings::ParseMessages(c.text);
        EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
        if (parsed) {
            EXPECT_EQ(*parsed, c.messages) << c.text;
        }
    }
    // An identifier is exactly 18 lower-case letters and digits. The rejected ones have a capital,
    // 17 characters, 19 characters and a hyphen.
    for (const auto& [id, ok] : std::vector<std::pair<std::string, bool>>{
             {"a1b2c3d4e5f6g7h8i9", true}, {"A1b2c3d4e5f6g7h8i9", false}, {"a1b2c3d4e5f6g7h8i", false},
             {"a1b2c3d4e5f6g7h8i9j", false}, {"a1b2c3d4e5f6g7h8-9", false}}) {
        EXPECT_EQ(AntiAddictionSettings::IsClientId(id), ok) << id;
    }
    std::string why;
    EXPECT_FALSE(AntiAddictionSettings::Set("nonsense", "1", why));
    // The reason gives the full key with its section, so the reader can find the entry.
    EXPECT_NE(why.find("antiAddiction.nonsense"), std::string::npos);
    AntiAddictionSettings::Reset();
}

}  // namespace
}  // namespace gyre

namespace gyre {
namespace {

TEST(AntiAddictionSettingsTest, ServicesFileEntriesAndTheirFaults) {
    testing::ContentFolder folder;
    folder.Write("settings/services.json", R"({"antiAddiction": {"clientId": "z9y8x7w6v5u4t3s2r1",
        "initSeconds": 0.25, "messages": [{"code": 1095, "after": 2, "description": "休息一下"},
                                          {"code": 500, "after": 0.5}]}})");
    AntiAddictionSettings::Load(folder.root() + "/settings/services.json");
    const AntiAddictionSettings loaded = AntiAddictionSettings::Current();
    EXPECT_EQ(loaded.clientId, "z9y8x7w6v5u4t3s2r1");
    EXPECT_EQ(loaded.initSeconds, 0.25);
    // The file lists 1095 first, but loading sorts by time, which puts 500 at 0.5 before 1095 at
    // 2.
    EXPECT_EQ(loaded.messages, (std::vector<platform::AntiAddictionMessage>{{500, 0.5, ""}, {1095, 2, "休息一下"}}));

    folder.Write("settings/services.json", R"({"antiAddiction": {"clientId": "Secret-Literal",
        "messages": [{"code": "five hundred"}]}})");
    platform::LogCapture log;
    AntiAddictionSettings::Load(folder.root() + "/settings/services.json");
    EXPECT_TRUE(log.Contains("/antiAddiction/clientId: expects 18 lower-case letters and digits"));
    EXPECT_TRUE(log.Contains("/antiAddiction/messages/0"));
    // Nothing from the first file survives: after the faulty one the settings equal the defaults.
    EXPECT_EQ(AntiAddictionSettings::Current(), AntiAddictionSettings{});
    AntiAddictionSettings::Reset();
}

}  // namespace
}  // namespace gyre
