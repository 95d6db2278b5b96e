/*
 * Gives callers static access to the two root records through one kept component. Both record
 * getters go through Instance on each call and treat a missing manager like an unset reference,
 * with a fallback in place of the record.
 */
#include "progress/DataManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/KeptInstance.h"

namespace gyre {
namespace {

const auto registered = platform::ComponentType<DataManager>("DataManager");

platform::KeptInstance<DataManager>& TheInstance() {
    static platform::KeptInstance<DataManager> instance(DataManager::kTemplate, "DataManager");
    return instance;
}

}  // namespace

DataManager* DataManager::Instance() { return TheInstance().Get(); }

const GlobalData& DataManager::GlobalData() {
    // Static, because the caller holds a reference to it after this call has returned.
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
