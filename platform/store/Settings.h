#pragma once
// The process-wide settings store that game code reads and writes. Game thread only.
#include <memory>

#include "platform/store/Store.h"

namespace platform {

class Settings {
public:
    // The installed store; the first call without one opens the file at the default place.
    static Store& Current();
    // Installs a store (the command line's data folder, or a store in memory for tests).
    static void Use(std::unique_ptr<Store> store);
    // Closes the installed store; the next Current() opens the default one again.
    static void Reset();
};

}  // namespace platform
