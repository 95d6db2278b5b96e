/*
 * Picks the advert back end on the first call and hands out that object afterwards, so the `ads`
 * settings must be in place before Instance is first called.
 */
#include "ads/LocalAdManager.h"

#include "ads/EditorAd.h"
#include "ads/NetworkAd.h"
#include "platform/log/Log.h"
#include "platform/sdk/AdSettings.h"

namespace gyre {

BaseAd& LocalAdManager::Instance() {
    if (!instance) {
        if (platform::AdSettings::Current().backend == "editor") {
            platform::Log::Info("advert back end: EditorAd (ads.backend=editor)");
            instance = std::make_shared<EditorAd>();
        } else {
            instance = NetworkAd::Create();
        }
    }
    return *instance;
}

}  // namespace gyre
