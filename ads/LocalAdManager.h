#pragma once
// The process-wide advert back end, made on first use and kept until the process ends.
#include "ads/BaseAd.h"

#include <memory>

namespace gyre {

class LocalAdManager {
public:
    // The single place a back end is chosen: NetworkAd, or EditorAd when the development setting
    // `ads.backend=editor` is given. Every call returns the same object.
    static BaseAd& Instance();

private:
    static inline std::shared_ptr<BaseAd> instance;
};

}  // namespace gyre
