#pragma once
// What the advertising SDK may read on the device. Latitude and longitude are used only when
// location is allowed; not-a-number leaves them unset.
#include <limits>

namespace platform {

struct AdPrivacyConfig {
    bool canUseWriteExternal = true;
    bool canUseWifiState = true;
    bool canUseLocation = true;
    bool canUseAppList = true;
    bool canUsePhoneState = true;
    double latitude = std::numeric_limits<double>::quiet_NaN();
    double longitude = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace platform
