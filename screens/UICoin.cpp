/*
 * Shows the coin balance once at start and again for each value coinSubject sends, with both paths
 * going through Show.
 */
#include "screens/UICoin.h"

#include "platform/content/ComponentRegistry.h"
#include "progress/CoinUtils.h"
#include "progress/PlayerManager.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UICoin>("UICoin");
}

void UICoin::Reflect(platform::FieldVisitor& v) { v.Field("coinText", coinText); }

void UICoin::Start() {
    Show(PlayerManager::coin());
    PlayerManager::coinSubject.Subscribe(*this, [this](const int& coin) { Show(coin); });
}

void UICoin::Show(int coin) {
    // The label is looked up on each change, so a missing one merely skips the update.
    if (platform::ui::Text* label = coinText.get()) label->Value(CoinUtils::ConvertToCoinString(coin));
}

}  // namespace gyre
