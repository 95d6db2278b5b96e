/*
 * Moves the game through the pages around a fight, handling at most one page a frame in a fixed
 * order. Run returns true while it has a page to deal with or a click to wait for, and false
 * leaves the frame to the fight. After a click that was taken, settle_ makes it wait some frames
 * before looking again. revived_ and multiplied_ remember which offers were used, the first per
 * level and the second per game screen.
 */
#include "app/AutoplayScreens.h"

#include <string>
#include <vector>

#include "ads/LocalAdManager.h"
#include "core/GameManager.h"
#include "platform/ui/RectTransform.h"
#include "screens/UIGame.h"
#include "screens/UIPage.h"
#include "widgets/UIButton.h"
#include "widgets/UICardItem.h"
#include "widgets/UISelectItem.h"

namespace gyre {
namespace {

bool Shown(const platform::Ref<UIPage>& page) {
    return page && page->object().activeInHierarchy() && page->State();
}

bool VideoReady() { return LocalAdManager::Instance().IsRewardVideoReady(); }

}  // namespace

// The path starts at the game screen's object. A missing control or a refused click returns false
// and leaves settle_ alone, so the same page is tried again next frame.
bool AutoplayScreens::Click(platform::World& world, AutoplayPointer& pointer, std::string_view path) {
    UIGame* ui = screen_.get();
    if (!ui) return false;
    platform::SceneObject* control = ui->object().Find(path);
    if (!control) return false;
    const auto* rect = control->Get<platform::ui::RectTransform>();
    if (!rect || !pointer.Click(world, *rect)) return false;
    settle_ = kSettleFrames;
    return true;
}

bool AutoplayScreens::Run(platform::World& world, AutoplayPointer& pointer) {
    UIGame* ui = UIGame::instance.get();
    if (!ui) return false;
    if (screen_.get() != ui) {
        screen_ = ui;
        multiplied_ = false;
    }
    // The level may also be null here: when it goes away the flag is cleared as well, ready for
    // the next one.
    if (GameManager* level = GameManager::instance.get(); level != level_.get()) {
        level_ = level;
        revived_ = false;
    }
    if (pointer.Busy()) return true;
    // A page answers a click over a few frames; a second click meanwhile would restart it.
    if (settle_ > 0) {
        --settle_;
        return true;
    }

    // The weapon list, once the shop is done with it (or never wanted it).
    if (ui->weaponListClose && ui->weaponListClose->activeInHierarchy()) {
        Click(world, pointer, "Weapon List Close");
        return true;
    }
    // The comma drops the result of the click: the frame is claimed even if the button could not
    // be pressed yet.
    if (Shown(ui->pagePause)) return Click(world, pointer, "Page Pause/Panel/Resume"), true;
    // Without a video ready the trial can't be taken, so the page is skipped instead.
    if (Shown(ui->tryWeaponPage)) {
        Click(world, pointer, VideoReady() ? "Page Try Weapon/Panel/Try" : "Page Try Weapon/Skip");
        return true;
    }
    if (Shown(ui->pageFailed)) {
        // One revive per level: the first failure is answered with Revive if a video is ready, a
        // second in the same level with Restart. The flag is set only once the click is taken, so
        // a refused one doesn't use up the chance.
        if (!revived_ && VideoReady()) {
            if (Click(world, pointer, "Page Failed/Panel/Revive")) revived_ = true;
        } else {
            Click(world, pointer, "Page Failed/Panel/Restart");
        }
        return true;
    }
    if (Shown(ui->pageSucceeded)) {
        const bool offer = ui->coinX3AdButton && ui->coinX3AdButton->object().activeInHierarchy();
        // After the offer is used, or when no video is ready, the branches below press whichever
        // continue button is showing.
        if (offer && !multiplied_ && VideoReady()) {
            if (Click(world, pointer, "Page Succeeded/Multiply")) multiplied_ = true;
        } else if (Shown(ui->bossRewardPage)) {
            Click(world, pointer, "Page Succeeded/Boss Reward/Panel/Continue");
        } else if (Shown(ui->storePage)) {
            Click(world, pointer, "Page Succeeded/Store/Continue");
        } else if (Shown(ui->piecePage)) {
            Click(world, pointer, "Page Succeeded/Piece/Panel/Continue");
        }
        // The next-level notice loads on by itself.
        return true;
    }
    if (Shown(ui->pageSelectItem)) {
        // The free card first; the continue control shows once one is taken.
        if (auto* select = ui->pageSelectItem->Get<UISelectItem>()) {
            platform::SceneObject* target = select->continueButton.get();
            // An active continue button wins over the cards. With no card either, target stays
            // null and the frame passes without a click.
            if (!target || !target->activeInHierarchy()) {
                const std::vector<UICardItem*> cards = select->Cards();
                target = cards.empty() ? nullptr : &cards.front()->object();
            }
            const auto* rect = target ? target->Get<platform::ui::RectTransform>() : nullptr;
            // This target is an object and not a path, so it can't go through Click and has to
            // start the settle wait itself.
            if (rect && pointer.Click(world, *rect)) settle_ = kSettleFrames;
        }
        return true;
    }
    if (Shown(ui->pageMenu)) {
        Click(world, pointer, "Page Menu/Start");
        return true;
    }
    return false;
}

}  // namespace gyre
