#include "platform/log/Log.h"
#include "platform/os/Os.h"
#include "platform/scene/MainThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

class OsTest : public ::testing::Test {
protected:
    // Reset on both sides, since a launcher, toast or permission left by one test would change the
    // next. Launchers set here can also hold references to a test's locals, so they must not be
    // called after it ends.
    void SetUp() override { Os::Reset(); }
    void TearDown() override { Os::Reset(); }
};

TEST_F(OsTest, OnlyWebAddressesAreOpenedAndTheLauncherGetsExactlyXdgOpenAndTheAddress) {
    // An address opens when it has http or https in either letter case, then "://" and a host,
    // with no spaces or control characters. The case with an explicit length of 22 counts 20
    // visible characters, the zero byte and the x; without the length the string would end before
    // the zero byte and be a valid address.
    const struct {
        std::string url;
        bool opens;
    } cases[] = {
        {"http://example.com", true},
        {"https://example.com/privacy?lang=zh#top", true},
        {"HTTPS://Example.com/", true},
        {"https://www.youtube.com/@gyre", true},
        {"https://example.com/?q=$(id)&x=`id`;y|z", true},  // never reaches a shell
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a b", false},
        {"-x", false},
        {"", false},
        {"https://", false},
        {"http:///path", false},
        {"https:example.com", false},
        {"ftp://example.com", false},
        {" https://example.com", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/\tx", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::vector<std::vector<std::string>> launched;
        // Reports success every time, so the result of OpenUrl depends on the address check alone.
        Os::UrlLauncher([&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        // A new capture for each case, so the single warning counted below belongs to this
        // address.
        LogCapture log;
        EXPECT_EQ(Os::OpenUrl(c.url), c.opens);
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u);
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched.empty());
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
            EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos);  // the log line stays one line
        }
    }
}

TEST_F(OsTest, LauncherFailureMakesOpenUrlFail) {
    // The address is a valid one, so the failure can only come from the launcher.
    Os::UrlLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(Os::OpenUrl("https://example.com"));
}

// The real launcher, with a stand-in xdg-open first on PATH that writes down what it was given.
TEST_F(OsTest, RealLauncherStartsXdgOpenWithoutAShell) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("gyre-os-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path tool = dir / "xdg-open";
    // The record is written under a temporary name and then renamed, so the wait below cannot pick
    // up a half-written file.
    std::ofstream(tool) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";
    fs::permissions(tool, fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    // A shell reading this would run touch and create the file "pwned", whose absence is checked
    // below. ${IFS} takes the place of a space, which the address check would refuse.
    const std::string url = "https://example.com/?a=$(touch${IFS}" + (dir / "pwned").string() + ")&b=`id`;c";
    const bool opened = Os::OpenUrl(url);
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened);

    // The stand-in runs on its own; wait for its record (not a timing check: the content is what counts).
    const fs::path out = dir / "xdg-open.out";
    // Waits up to about 10 seconds; if no record appears, the text read is empty and the
    // comparison fails.
    for (int i = 0; i < 1000 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream recorded;
    recorded << in.rdbuf();
    EXPECT_EQ(recorded.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    fs::remove_all(dir);
}

TEST_F(OsTest, ToastsAreLoggedAtOnceAndTakenInOrder) {
    LogCapture log;
    Os::ShowToast("请先完成实名认证");
    EXPECT_TRUE(log.Contains("请先完成实名认证"));
    // Joining the thread before the next toast fixes the order, so the list can be compared
    // exactly.
    std::thread([] { Os::ShowToast("from the service thread"); }).join();
    Os::ShowToast("third");
    EXPECT_EQ(Os::TakeToasts(), (std::vector<std::string>{"请先完成实名认证", "from the service thread", "third"}));
    EXPECT_TRUE(Os::TakeToasts().empty());
}

TEST_F(OsTest, QuitStaysRequestedOnceAsked) {
    LogCapture log;
    EXPECT_FALSE(Os::QuitRequested());
    Os::RequestQuit();
    Os::RequestQuit();
    EXPECT_TRUE(Os::QuitRequested());
    EXPECT_EQ(log.Count("quit requested"), 1);
}

TEST_F(OsTest, PermissionsFollowTheSimulatedUsersAnswer) {
    constexpr const char* kPhone = "android.permission.READ_PHONE_STATE";
    // The simulated user agrees by default, yet nothing is granted until it has been requested.
    EXPECT_TRUE(Os::GrantPermissions());
    EXPECT_FALSE(Os::PermissionGranted(kPhone));

    std::vector<bool> answers;
    Os::RequestPermission(kPhone, [&](bool granted) { answers.push_back(granted); });
    EXPECT_TRUE(Os::PermissionGranted(kPhone));
    EXPECT_TRUE(answers.empty()) << "the answer arrives on the game thread's next drain";
    MainThread::Drain();

    // Affects later requests only: the phone permission granted above stays granted.
    Os::GrantPermissions(false);
    Os::RequestPermission("android.permission.CAMERA", [&](bool granted) { answers.push_back(granted); });
    EXPECT_FALSE(Os::PermissionGranted("android.permission.CAMERA"));

    // Already granted: answered yes without asking, even though the user would now refuse.
    LogCapture log;
    Os::RequestPermission(kPhone, [&](bool granted) {
        answers.push_back(granted);
        Os::RequestPermission("android.permission.CAMERA", [&](bool again) { answers.push_back(again); });
    });
    MainThread::Drain();
    MainThread::Drain();  // the answer's own request answers one drain later
    // In order: the first phone request, the refused camera, the phone permission already held,
    // and the camera request made inside that answer.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(log.Count(kPhone), 0);
    // The capture began after the first camera request, so the one denial counted is that of the
    // request made inside the callback.
    EXPECT_EQ(log.Count("android.permission.CAMERA denied"), 1);
}

}  // namespace
}  // namespace platform
