// Writes fuzzed values of any kind (integers, numbers, NaN, text) under the keys of the saved
// progress, then reads each with the checked readers and the plain ones: every read must give a
// value within its bounds or the default.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace {

const char* const kKeys[] = {"coin", "currentHP", "maxHP", "currentShieldCount", "pieceCount", "WeaponSlotCountKey",
                             "CurrentLevelCoinKey", "currentPlaythroughCount", "currentWeapon0", "currentBuff"};

template <class T>
T Take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t n = size < sizeof(T) ? size : sizeof(T);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::ConsoleLevel(platform::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    static auto store = platform::Store::InMemory();
    store->DeleteAll();
    while (size > 1) {
        const auto op = Take<std::uint8_t>(data, size);
        const char* key = kKeys[(op >> 2) % (sizeof kKeys / sizeof *kKeys)];
        switch (op & 3) {
            case 0: store->SetInt(key, Take<int>(data, size)); break;
            case 1: store->SetFloat(key, Take<float>(data, size)); break;
            case 2: {
                const std::size_t n = size < 16 ? size : 16;
                store->SetString(key, std::string(reinterpret_cast<const char*>(data), n));
                data += n;
                size -= n;
                break;
            }
            default: store->DeleteKey(key); break;
        }
    }
    for (const char* key : kKeys) {
        const int i = store->GetInt(key, 7, 0, 1000);
        if (i < 0 || i > 1000) std::abort();
        const float f = store->GetFloat(key, 500, 0, 1e6f);
        if (!(f >= 0 && f <= 1e6f)) std::abort();
        (void)store->GetInt(key, 0);
        (void)store->GetFloat(key, 0);
        (void)store->GetString(key, "");
    }
    return 0;
}
