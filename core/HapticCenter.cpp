#include "core/HapticCenter.h"

#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<HapticCenter>("HapticCenter");
}

HapticCenter* HapticCenter::Instance() {
    if (HapticCenter* existing = instance.get()) return existing;
    platform::World* world = platform::World::Current();
    if (!world) return nullptr;
    auto made = platform::Assets::InstantiateKept(*world, kTemplate);
    if (!made) {
        platform::Log::Error("haptics cannot work: " + made.error().Message());
        return nullptr;
    }
    instance = made.value()->Get<HapticCenter>();
    if (!instance) platform::Log::Error(std::string(kTemplate) + " has no HapticCenter");
    return instance.get();
}

void HapticCenter::Trigger(platform::HapticType type) {
    if (!enabled()) return;
    platform::Haptics::Play(type);
}

}  // namespace gyre
