#pragma once
// The phone's services: toast messages, opening an address in the browser, quitting, runtime
// permissions. On this machine toasts are queued for the UI, addresses go to xdg-open and
// permission prompts are answered by a configurable simulated user.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Os {
public:
    // Queues a short message for the UI and logs it now. Any thread may call it. Headless runs,
    // with no screen, only log it; at most kMaxQueuedToasts wait, the oldest are dropped first.
    static void ShowToast(std::string message);
    static constexpr std::size_t kMaxQueuedToasts = 32;
    // The queued messages, oldest first; the queue is left empty.
    static std::vector<std::string> TakeToasts();

    // Opens an http:// or https:// address in the system browser. Anything else (other schemes, no
    // host, spaces or control characters) is refused with a warning. True when the browser was started.
    static bool OpenUrl(const std::string& url);
    static bool IsOpenableUrl(std::string_view url);
    // Starts a program from its argument list, without a shell; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    // Replaces how the browser is started (tests); an empty launcher restores the real one.
    static void UrlLauncher(Launcher launcher);

    // Asks the frame loop to end the program after the current frame.
    static void RequestQuit();
    static bool QuitRequested();

    // Asks the user for a runtime permission; `answer` is called with the outcome before this returns.
    // A permission already granted is answered true without asking.
    static void RequestPermission(std::string name, std::function<void(bool granted)> answer);
    static bool PermissionGranted(std::string_view name);
    // What the simulated user answers to a prompt; true unless set otherwise.
    static bool GrantPermissions();
    static void GrantPermissions(bool grant);

    // Back to the start state: no toasts, no quit request, nothing granted, the real launcher (tests).
    static void Reset();
};

}  // namespace platform
