#pragma once
// Small bullet and missile templates for the enemy tests, written into the test's content folder.
#include <string>

#include "ContentFolder.h"

namespace gyre::testing {

inline void WriteEnemyBullet(ContentFolder& folder, float speed = 50, int damage = 10) {
    folder.Write("templates/PF Test Bullet.json",
                 R"({"name": "Test Bullet", "layer": "Bullet Enemy", "components": [
                     {"type": "Rigidbody", "useGravity": false},
                     {"type": "SphereCollider", "radius": 0.1},
                     {"type": "EnemyBullet", "damage": )" + std::to_string(damage) + R"(, "speed": )" +
                     std::to_string(speed) + R"(}]})");
}

// A missile that can be shot down, with its exhaust as a child and an explosion template.
inline void WriteEnemyMissle(ContentFolder& folder, const std::string& fields) {
    folder.Write("templates/PF Test Boom.json", R"({"name": "Test Boom"})");
    folder.Write("templates/PF Test Missle.json",
                 R"({"name": "Test Missle", "layer": "Bullet Enemy", "components": [
                     {"type": "Rigidbody", "useGravity": false},
                     {"type": "EnemyBulletMissle", "jetFx": "Jet:FXUtils", "explosionPrefab": "template:PF Test Boom",
                      "audioExplosion": "record:Audio Explosion Small", )" +
                     fields + R"(},
                     {"type": "EnemyTarget", "maxHp": 5, "targetType": "missle", "countedAsLevelTarget": false}],
                   "children": [
                     {"name": "Body", "layer": "Missle Enemy", "components": [{"type": "SphereCollider", "radius": 0.3}]},
                     {"name": "Jet", "position": [0, 0, -0.5], "components": [{"type": "FXUtils", "autoDestroyDelay": 1}]}]})");
}

}  // namespace gyre::testing
