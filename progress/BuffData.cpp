#include "progress/BuffData.h"

#include "progress/ContentChecks.h"

namespace gyre {
namespace {
const platform::RecordType<BuffData> registered("BuffData");
}

void BuffData::Reflect(platform::FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("desc", desc);
    v.Field("key", key);
    v.Field("addDamage", addDamage);
    v.Field("bulletMaterial", bulletMaterial);
    v.Field("largeBullet", largeBullet);
    v.Field("doubleShooter", doubleShooter);
    v.Field("addShootSpeed", addShootSpeed);
    v.Limit("addDamage", addDamage, 0.0f, ContentChecks::kMaxAddDamage);
    // Shortening by the whole interval would fire every frame with no reload.
    v.Limit("addShootSpeed", addShootSpeed, 0.0f, ContentChecks::kMaxAddShootSpeed);
}

}  // namespace gyre
