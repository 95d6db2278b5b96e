/*
 * Builds the track once, in Start, from LevelManager's current level and stage index. With no
 * current stage it switches off the image, layout group and fitter beside it, swaps the level
 * objects for the endless notice and makes no markers. Otherwise it goes through the stages in
 * order, keeps the current stage's marker in current_ and runs a colour tween on its image, which
 * OnDestroy ends through pulse_.
 */
#include "screens/UIHomeLevel.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "progress/LevelManager.h"
#include "screens/UiInstance.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIHomeLevel>("UIHomeLevel");

const platform::Color kCurrentPulse{1, 113.0f / 255.0f, 0, 1};

void Show(platform::Ref<platform::SceneObject>& object, bool shown) {
    if (platform::SceneObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void UIHomeLevel::Reflect(platform::FieldVisitor& v) {
    v.Field("normalItem", normalItem);
    v.Field("rewardItem", rewardItem);
    v.Field("itemsTransform", itemsTransform);
    v.Field("levelsObject", levelsObject);
    v.Field("bossImageObject", bossImageObject);
    v.Field("endlessInfo", endlessInfo);
}

void UIHomeLevel::Start() {
    if (!LevelManager::currentStage()) {
        if (auto* image = Get<platform::ui::Image>()) image->enabled(false);
        if (auto* row = Get<platform::ui::LayoutGroup>()) row->enabled(false);
        if (auto* fitter = Get<platform::ui::ContentSizeFitter>()) fitter->enabled(false);
        Show(levelsObject, false);
        Show(bossImageObject, false);
        Show(endlessInfo, true);
        return;
    }
    const LevelData* level = LevelManager::currentLevel();
    platform::ui::RectTransform* items = itemsTransform.get();
    if (!level || !items) return;
    const int currentIndex = LevelManager::currentStageIndex();
    // The index counts boss stages too, so it stays comparable with currentIndex although they get
    // no marker. With normal, boss, reward and currentIndex 2, the normal marker is passed and the
    // reward marker is current.
    for (std::size_t i = 0; i < level->Stages.size(); ++i) {
        const StageData::StageType type = level->Stages[i].Type;
        if (type == StageData::StageType::boss) continue;  // the boss picture stands for it
        const platform::TemplateRef& prefab = type == StageData::StageType::reward ? rewardItem : normalItem;
        UILevelItem* item = InstantiateUi<UILevelItem>(world(), prefab, items->transform(), "UIHomeLevel", "UILevelItem");
        if (!item) continue;
        const int index = static_cast<int>(i);
        item->IsPass(index < currentIndex);
        if (index == currentIndex && !current_) current_ = item;
    }
    // Stays empty when the current stage is a boss, so nothing pulses then.
    if (UILevelItem* current = current_.get()) {
        if (platform::ui::Image* image = current->image.get()) {
            // The tween holds a Ref and checks it on each read and write, since the image may go
            // before the tween does.
            platform::Ref<platform::ui::Image> pulsed(image);
            pulse_ = platform::Tweens::To(
                std::function<platform::Color()>([pulsed] { return pulsed ? pulsed->color : platform::Color{}; }),
                std::function<void(platform::Color)>([pulsed](platform::Color c) {
                    if (platform::ui::Image* target = pulsed.get()) target->color = c;
                }),
                kCurrentPulse, 1.0f);
            // Loops without end, back and forth between the image's own colour and kCurrentPulse,
            // until killed.
            pulse_.SetEase(platform::Ease::Linear).SetLoops(-1, platform::LoopType::Yoyo).SetTarget(*this);
        }
    }
    // The markers are placed in this frame, before anything reads their places.
    if (auto* row = items->Get<platform::ui::LayoutGroup>()) row->Rebuild();
}

void UIHomeLevel::OnDestroy() { pulse_.Kill(); }

}  // namespace gyre
