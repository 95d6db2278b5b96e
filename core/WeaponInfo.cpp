#include "core/WeaponInfo.h"

namespace gyre {

void WeaponInfo::Reflect(platform::FieldVisitor& v) {
    v.Field("data", authored);
    v.Field("maxAmmo", maxAmmo);
}

void WeaponInfo::TakeAuthored() {
    if (data) return;
    // Content records live as long as the content cache; the slot only shares the record.
    if (const WeaponData* record = authored.get()) data = std::shared_ptr<const WeaponData>(std::shared_ptr<void>(), record);
}

}  // namespace gyre
