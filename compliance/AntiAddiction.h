#pragma once
// Starts the platform's anti-addiction service when its scene creates it: initialised with the
// game's client identifier (a setting), started for a per-install user identifier made once and
// kept in the store, and answering the few coded messages the game cares about. The service calls
// back from its own thread; everything done there is safe from any thread (the toast is handed to
// the UI, quitting is a request).
#include <map>
#include <string>

#include "platform/scene/Component.h"

namespace gyre {

class AntiAddiction : public platform::Component {
public:
    static constexpr const char* kUserIdentifierKey = "userIdentifier";

    // The service's messages by code: 500 play may begin, 1030 and 1095 notices, 9002 quit.
    static void OnMessage(int code, const std::map<std::string, std::string>& extras);
    static void OnException(const std::string& message);
    static void _ShowAndroidToastMessage(const std::string& message);
    // The stored identifier, or a new one stored now.
    static std::string UserIdentifier();
    // A random GUID: 36 lower-case hexadecimal characters with hyphens.
    static std::string NewGuid();

protected:
    void Create() override;
};

}  // namespace gyre
