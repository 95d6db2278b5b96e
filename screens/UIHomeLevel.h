#pragma once
// The stage track of the current area on the home page: a marker per normal or reward stage
// (the boss picture stands for a boss stage), the passed ones marked and the current one
// pulsing; in endless mode an endless notice instead.
#include "platform/content/NamedRef.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "screens/UILevelItem.h"

namespace gyre {

class UIHomeLevel : public platform::Component {
public:
    platform::TemplateRef normalItem;  // carries a UILevelItem
    platform::TemplateRef rewardItem;  // carries a UILevelItem
    platform::Ref<platform::ui::RectTransform> itemsTransform;
    platform::Ref<platform::SceneObject> levelsObject;
    platform::Ref<platform::SceneObject> bossImageObject;
    platform::Ref<platform::SceneObject> endlessInfo;

    // The marker of the current stage, if one was made.
    UILevelItem* CurrentItem() const { return current_.get(); }

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    platform::Ref<UILevelItem> current_;
    platform::Tween pulse_;
};

}  // namespace gyre
