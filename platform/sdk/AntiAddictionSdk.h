#pragma once
// The game platform's anti-addiction SDK, simulated. It is initialised with the game's client
// identifier, its switches and two callbacks, then started for a user; from then on it sends the
// coded messages of AntiAddictionSettings, each after its delay, from its own thread, as the real
// service does. Misuse (a bad client id, a start before initialisation, no user) comes back
// through the exception callback, also from that thread.
#include <functional>
#include <map>
#include <string>

namespace platform {

struct AntiAddictionConfig {
    std::string clientId;
    bool useTimeLimit = true;
    bool usePaymentLimit = true;
    bool showSwitchAccount = false;
};

class AntiAddictionSdk {
public:
    using Extras = std::map<std::string, std::string>;
    using MessageCallback = std::function<void(int code, const Extras& extras)>;
    using ExceptionCallback = std::function<void(const std::string& message)>;

    // The message code the service sends once the user may play.
    static constexpr int kLoginSuccess = 500;

    // Replaces an earlier initialisation and drops what it still had to send.
    static void Init(const AntiAddictionConfig& config, MessageCallback onMessage, ExceptionCallback onException);
    // Starts the service for `userIdentifier`; with `useLogin` the platform's own account login
    // would be asked for, which this game never does (it is refused).
    static void Startup(bool useLogin, const std::string& userIdentifier);
    // Play has begun.
    static void EnterGame();

    // What the service has seen (tests and logs): the user it was started for and whether play began.
    static std::string StartedUser();
    static bool InGame();
    static bool Idle();
    static bool WaitUntilIdle(double seconds);
    // Drops pending messages and forgets initialisation (tests).
    static void Reset();
};

}  // namespace platform
