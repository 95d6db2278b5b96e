/*
 * Registers the global record as a content type, names its fields for a visitor and turns the
 * authored aim layer names into one bit mask.
 */
#include "progress/GlobalData.h"

#include "platform/content/Layers.h"

namespace gyre {
namespace {
const platform::RecordType<GlobalData> registered("GlobalData");
}

unsigned GlobalData::PlayerAimLayers() const {
    unsigned mask = 0;
    // OR-ing makes a repeated name harmless; an empty list gives 0.
    for (const std::string& layer : playerAimLayerMask) mask |= platform::Layers::Mask({layer});
    return mask;
}

void GlobalData::Reflect(platform::FieldVisitor& v) {
    v.Field("Levels", Levels);
    v.Field("initialWeapon", initialWeapon);
    v.Field("coinWeapons", coinWeapons);
    v.Field("debrisWeapons", debrisWeapons);
    v.Field("buffs", buffs);
    v.Field("debugMode", debugMode);
    v.Field("playerAimLayerMask", playerAimLayerMask);
    v.Field("bloodType", bloodType);
    v.Field("noAd", noAd);
}

}  // namespace gyre
