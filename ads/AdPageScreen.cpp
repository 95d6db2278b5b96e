/*
 * Mirrors the network's page state onto scene objects and passes the player's taps straight back.
 * Update reads one AdPageView and derives visibility, controls and texts from it. The tap methods
 * change nothing here, so their effect shows when a later Update reads the new view.
 */
#include "ads/AdPageScreen.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/AdPage.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace gyre {
namespace {
// Runs during static initialisation and ties each string to a method; a lookup by name has to
// match these strings exactly.
const auto registered = platform::ComponentType<AdPageScreen>("AdPageScreen")
                            .Method("Close", &AdPageScreen::Close)
                            .Method("Skip", &AdPageScreen::Skip)
                            .Method("PlayAgain", &AdPageScreen::PlayAgain)
                            .Method("ClickDownloadBar", &AdPageScreen::ClickDownloadBar);

// Called on every update, so an object already in the wanted state is left alone, and an unset
// reference is skipped.
void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
}  // namespace

void AdPageScreen::Reflect(platform::FieldVisitor& v) {
    v.Field("group", group);
    v.Field("countdown", countdown);
    v.Field("closeControl", closeControl);
    v.Field("skipControl", skipControl);
    v.Field("playAgainControl", playAgainControl);
    v.Field("title", title);
}

void AdPageScreen::Close() { platform::AdPage::Close(); }
void AdPageScreen::Skip() { platform::AdPage::Skip(); }
void AdPageScreen::PlayAgain() { platform::AdPage::PlayAgain(); }
void AdPageScreen::ClickDownloadBar() { platform::AdPage::ClickDownloadBar(); }

void AdPageScreen::Update() {
    const platform::AdPageView view = platform::AdPage::View();
    const bool open = view.phase != platform::AdPagePhase::Hidden;
    if (group) {
        group->Alpha(open ? 1.0f : 0.0f);
        group->blocksRaycasts = open;  // the game below must get every tap while no advert is up
        group->interactable = open;
    }
    Show(closeControl, view.canClose);
    Show(skipControl, view.canSkip);
    Show(playAgainControl, view.canPlayAgain);
    // The controls are set before this return, so they follow the view even while the page is
    // hidden.
    if (!open) return;

    // Texts change once a second, not every frame.
    const int seconds = view.phase == platform::AdPagePhase::Playing
                            ? static_cast<int>(std::ceil(std::fmax(0.0, view.secondsLeft)))
                            : 0;
    // Rounded up: 4.2 seconds left shows 5, and 0 or less shows an empty text. The starting -1
    // matches no count, so the first open page writes it.
    if (countdown && seconds != shownSeconds_) {
        countdown->Value(seconds > 0 ? std::to_string(seconds) : "");
        shownSeconds_ = seconds;
    }
    if (title && view.play != shownPlay_) {
        title->Value(view.play > 1 ? "Advert · again" : "Advert");
        shownPlay_ = view.play;
    }
}

}  // namespace gyre
