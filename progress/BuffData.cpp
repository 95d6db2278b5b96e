#include "progress/BuffData.h"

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
}

}  // namespace gyre
