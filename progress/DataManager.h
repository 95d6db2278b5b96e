#pragma once
// The holder of the content's two root records, made on first use from the "SYS Data Manager"
// template and kept across scenes.
#include "platform/content/Record.h"
#include "platform/scene/Component.h"
#include "progress/GlobalData.h"
#include "progress/PrefabCategory.h"

namespace gyre {

class DataManager : public platform::Component {
public:
    static constexpr const char* kTemplate = "SYS Data Manager";

    platform::RecordRef<gyre::PrefabCategory> prefabCategory;
    platform::RecordRef<gyre::GlobalData> globalData;

    // The one instance, made in the current world on first use; nullptr (and an error in the log)
    // when the template cannot be made.
    static DataManager* Instance();
    // The instance's global record; an empty record when the content is missing, so callers find nothing.
    static const gyre::GlobalData& GlobalData();
    static const gyre::PrefabCategory* PrefabCategory();

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace gyre
