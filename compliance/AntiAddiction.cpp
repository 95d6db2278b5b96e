/*
 * Connects the game to the anti-addiction SDK. Creating the component configures the SDK,
 * registers two static handlers and then starts it with the stored user identifier. Messages come
 * back by numeric code and lead to entering the game, a toast or a quit request, while exceptions
 * are shown as toasts.
 */
#include "compliance/AntiAddiction.h"

#include <random>

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/os/Os.h"
#include "platform/sdk/AntiAddictionSdk.h"
#include "platform/sdk/AntiAddictionSettings.h"
#include "platform/store/Settings.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<AntiAddiction>("AntiAddiction");
}  // namespace

void AntiAddiction::Create() {
    platform::AntiAddictionConfig config;
    config.clientId = platform::AntiAddictionSettings::Current().clientId;
    config.useTimeLimit = true;
    config.usePaymentLimit = true;
    config.showSwitchAccount = false;
    // Registered before Startup so that messages it sets off find a handler. Both handlers are
    // static, so a message does not need this component to be alive.
    platform::AntiAddictionSdk::Init(config, &AntiAddiction::OnMessage, &AntiAddiction::OnException);
    platform::AntiAddictionSdk::Startup(false, UserIdentifier());
}

std::string AntiAddiction::UserIdentifier() {
    platform::Store& store = platform::Settings::Current();
    std::string id = store.GetString(kUserIdentifierKey, "");
    if (id.empty()) id = NewGuid();
    // Also runs for an identifier just read, which only rewrites the same value.
    store.SetString(kUserIdentifierKey, id);
    return id;
}

std::string AntiAddiction::NewGuid() {
    // A version-4 GUID from the system's entropy: the identifier must not repeat across installs,
    // so it does not come from the game's seeded random source.
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char kHex[] = "0123456789abcdef";
    // Starts as 36 hyphens; the loop leaves positions 8, 13, 18 and 23 alone, which gives groups
    // of 8-4-4-4-12.
    std::string id(36, '-');
    for (std::size_t i = 0; i < id.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) continue;
        int value = nibble(device);
        if (i == 14) value = 4;
        // Keeps the two low bits and forces the high ones to binary 10, the GUID variant: a draw
        // of 13 gives 13 & 3 = 1, then 8 | 1 = 9.
        if (i == 19) value = 8 | (value & 3);
        id[i] = kHex[value];
    }
    return id;
}

void AntiAddiction::OnMessage(int code, const std::map<std::string, std::string>& extras) {
    const auto description = [&] {
        const auto it = extras.find("description");
        return it == extras.end() ? std::string() : it->second;
    };
    switch (code) {
        case 500:
            platform::AntiAddictionSdk::EnterGame();
            platform::Log::Info("玩家登录后判断当前玩家可以进行游戏");
            break;
        case 1030:
        case 1095:
            _ShowAndroidToastMessage(description());
            break;
        case 9002:
            platform::Os::RequestQuit();
            break;
        default:
            break;
    }
}

void AntiAddiction::OnException(const std::string& message) { _ShowAndroidToastMessage(message); }

void AntiAddiction::_ShowAndroidToastMessage(const std::string& message) { platform::Os::ShowToast(message); }

}  // namespace gyre
