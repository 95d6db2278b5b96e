#pragma once
// The layer of floating points: an item per call at a world position, from the template listed
// for its kind. Items that finished are used again.
#include <array>
#include <vector>

#include "platform/content/NamedRef.h"
#include "platform/scene/Component.h"
#include "widgets/UIHudItem.h"

namespace gyre {

class UIHudArea : public platform::Component {
public:
    enum class Type { AddPoint = 0 };
    struct PrefabInfo {
        Type type = Type::AddPoint;
        platform::TemplateRef prefab;  // carries a UIHudItem
        void Reflect(platform::FieldVisitor& v) {
            v.Field("type", type);
            v.Field("prefab", prefab);
        }
    };

    std::vector<PrefabInfo> prefabInfos;

    // Shows nothing when no entry lists the kind or its template is empty.
    void Add(int value, platform::Vec2 worldPos, Type type);

    void Reflect(platform::FieldVisitor& v) override;

private:
    struct Pooled {
        std::size_t info;  // index in prefabInfos
        platform::Ref<UIHudItem> item;
    };
    UIHudItem* TakeItem(std::size_t info);
    std::vector<Pooled> items_;
};

}  // namespace gyre

template <>
struct platform::EnumNames<gyre::UIHudArea::Type> {
    static constexpr std::array<EnumEntry, 1> entries{{{"AddPoint", 0}}};
};
