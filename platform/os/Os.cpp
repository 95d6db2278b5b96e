/*
 * Stands in for a phone's system services on a desktop: it queues toasts, starts the browser,
 * notes a quit request and answers permission prompts. One shared state holds it all, guarded by a
 * mutex except for the quit flag. Callbacks from outside, the launcher and permission answers, are
 * run without that mutex held, so they may call Os again.
 */
#include "platform/os/Os.h"

#include "platform/app/RunMode.h"
#include "platform/log/Log.h"
#include "platform/scene/MainThread.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

extern char** environ;

namespace platform {
namespace {

struct OsState {
    std::mutex mutex;
    std::vector<std::string> toasts;
    Os::Launcher launcher;
    std::set<std::string, std::less<>> granted;
    bool grant = true;
    // Atomic because RequestQuit and QuitRequested use it without the mutex.
    std::atomic<bool> quit = false;
};

OsState& State() {
    static OsState state;
    return state;
}

// Starts argv[0], looked up in PATH, with this process's environment. `argv` must not be empty.
// True means the program was started, not that it succeeded.
bool Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // The argument array has to end with a null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so errno is not consulted.
        Log::Warning("cannot start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    // The browser helper may outlive the call; reap it off the game thread so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child has ended; only then is it tried again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

// The address as a log line may show it: control bytes written as \xNN.
std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // A plain char may be negative, which would break the range test and the index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            // High half first, then low: a line feed, byte 10, comes out as \x0A.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void Os::ShowToast(std::string message) {
    Log::Info("toast: " + message);
    // A headless run has no screen to show it on: the log line is all of it.
    if (RunMode::IsHeadless()) return;
    OsState& state = State();
    std::lock_guard lock(state.mutex);
    // Nobody may be taking them (a run without the toast overlay): the oldest go first.
    if (state.toasts.size() >= kMaxQueuedToasts) state.toasts.erase(state.toasts.begin());
    state.toasts.push_back(std::move(message));
}

std::vector<std::string> Os::TakeToasts() {
    OsState& state = State();
    std::lock_guard lock(state.mutex);
    // Hands over the whole list and leaves an empty one in a single locked step, so no toast is
    // lost or taken twice.
    return std::exchange(state.toasts, {});
}

bool Os::IsOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    const auto host_end = rest.find_first_of("/?#");
    if (rest.substr(0, host_end).empty()) return false;
    // Checks the whole address, not just the host. Bytes from 0x80 up pass, so UTF-8 text is
    // accepted.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

bool Os::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        // A refused address may hold line breaks or other control bytes, so it is logged through
        // Printable; one that passed the check has none.
        Log::Warning("refused to open address \"" + Printable(url) + "\": only http and https addresses are opened");
        return false;
    }
    Launcher launcher;
    {
        OsState& state = State();
        std::lock_guard lock(state.mutex);
        // Copied so that it runs after the lock is released: a launcher calling back into Os would
        // otherwise block on the mutex its own thread holds.
        launcher = state.launcher;
    }
    Log::Info("opening " + url);
    // The address is one argument of its own and no shell reads it, so characters such as & or ;
    // have no special meaning.
    const std::vector<std::string> argv = {"xdg-open", url};
    return launcher ? launcher(argv) : Spawn(argv);
}

void Os::UrlLauncher(Launcher launcher) {
    OsState& state = State();
    std::lock_guard lock(state.mutex);
    state.launcher = std::move(launcher);
}

void Os::RequestQuit() {
    // exchange returns the earlier value, so repeated requests log only once.
    if (!State().quit.exchange(true)) Log::Info("quit requested");
}

bool Os::QuitRequested() { return State().quit.load(); }

void Os::RequestPermission(std::string name, std::function<void(bool granted)> answer) {
    bool granted = false;
    bool asked = false;
    {
        OsState& state = State();
        std::lock_guard lock(state.mutex);
        granted = state.granted.contains(name);
        if (!granted) {
            asked = true;
            granted = state.grant;
            // Only a grant is remembered. A denied permission is asked for again next time and
            // follows the setting of that moment.
            if (granted) state.granted.insert(name);
        }
    }
    if (asked) Log::Info("permission " + name + (granted ? " granted" : " denied"));
    // Like the phone's dialog, the answer comes later, on the game thread.
    if (answer) MainThread::Post([answer = std::move(answer), granted] { answer(granted); });
}

bool Os::PermissionGranted(std::string_view name) {
    OsState& state = State();
    std::lock_guard lock(state.mutex);
    return state.granted.contains(name);
}

bool Os::GrantPermissions() {
    OsState& state = State();
    std::lock_guard lock(state.mutex);
    return state.grant;
}

void Os::GrantPermissions(bool grant) {
    OsState& state = State();
    std::lock_guard lock(state.mutex);
    state.grant = grant;
}

void Os::Reset() {
    OsState& state = State();
    std::lock_guard lock(state.mutex);
    state.toasts.clear();
    state.launcher = nullptr;
    state.granted.clear();
    state.grant = true;
    state.quit = false;
}

}  // namespace platform
