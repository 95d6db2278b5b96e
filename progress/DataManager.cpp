#include "progress/DataManager.h"

#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {

const auto registered = platform::ComponentType<DataManager>("DataManager");

platform::Ref<DataManager>& TheInstance() {
    static platform::Ref<DataManager> instance;
    return instance;
}

// Every content access asks again; the reason is written once until an instance is made.
std::string lastFailure;

void Fail(const std::string& reason) {
    if (reason != lastFailure) platform::Log::Error("DataManager: " + reason);
    lastFailure = reason;
}

}  // namespace

DataManager* DataManager::Instance() {
    platform::Ref<DataManager>& instance = TheInstance();
    if (DataManager* live = instance.get()) return live;
    platform::World* world = platform::World::Current();
    if (!world) {
        Fail("no world to make \"" + std::string(kTemplate) + "\" in");
        return nullptr;
    }
    auto made = platform::Assets::InstantiateKept(*world, kTemplate);
    if (!made) {
        Fail(made.error().Message());
        return nullptr;
    }
    DataManager* manager = made.value()->Get<DataManager>();
    if (!manager) {
        Fail("template \"" + std::string(kTemplate) + "\" has no DataManager");
        return nullptr;
    }
    instance = platform::Ref<DataManager>(manager);
    lastFailure.clear();
    return manager;
}

const GlobalData& DataManager::GlobalData() {
    static const gyre::GlobalData empty;
    const DataManager* manager = Instance();
    const gyre::GlobalData* data = manager ? manager->globalData.get() : nullptr;
    return data ? *data : empty;
}

const PrefabCategory* DataManager::PrefabCategory() {
    const DataManager* manager = Instance();
    return manager ? manager->prefabCategory.get() : nullptr;
}

void DataManager::Reflect(platform::FieldVisitor& v) {
    v.Field("prefabCategory", prefabCategory);
    v.Field("globalData", globalData);
}

}  // namespace gyre
