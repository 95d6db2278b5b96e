/*
 * Gives the content tests types whose fields are read through Reflect: a visitor is handed each
 * member with its JSON name, so a name here must match the key in the test content. Probe holds
 * the data, Target counts the calls made on it, and Leg nests fields inside one of Probe's lists.
 */
#pragma once
// Components and a record with one field of every kind, for the content tests.
#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Event.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/NamedRef.h"
#include "platform/content/Record.h"

namespace gyre::testing {

enum class Mood { Calm, Alert, Fleeing };

}  // namespace gyre::testing

// The specialization belongs at a scope around platform and must come before Mood is first used as
// a field, so gyre::testing is closed here and opened again below.
template <>
struct platform::EnumNames<gyre::testing::Mood> {
    // The numbers have to follow the order of Mood, where Calm is 0 and Fleeing 2.
    static constexpr std::array<EnumEntry, 3> entries{{{"Calm", 0}, {"Alert", 1}, {"Fleeing", 2}}};
};

namespace gyre::testing {

struct Leg {
    float length = 0;
    platform::Ref<platform::SceneObject> foot;
    void Reflect(platform::FieldVisitor& v) {
        v.Field("length", length);
        v.Field("foot", foot);
    }
};

struct ProbeRecord : platform::Record {
    int level = 0;
    std::string title;
    void Reflect(platform::FieldVisitor& v) override {
        v.Field("level", level);
        v.Field("title", title);
    }
};

// Holds no data; AssetRef takes it as a type, and it supplies the kind string.
struct Sprite {
    static constexpr const char* kAssetKind = "sprite";
};

class Target : public platform::Component {
public:
    int hits = 0;
    int total = 0;
    void Hit() { ++hits; }
    void Add(int amount) { total += amount; }
    // hits is left out, so content can't set it and it starts at 0.
    void Reflect(platform::FieldVisitor& v) override { v.Field("total", total); }
};

class Probe : public platform::Component {
public:
    bool flag = false;
    int count = 0;
    float damage = 0;
    std::string label;
    platform::Vec3 offset{0, 0, 0};
    platform::Color tint;
    platform::Range spread;
    platform::Curve falloff;
    Mood mood = Mood::Calm;
    std::vector<int> steps;
    std::vector<Leg> legs;
    platform::Ref<platform::SceneObject> other;
    platform::Ref<Target> target;
    platform::TemplateRef spawn;
    platform::AssetRef<Sprite> icon;
    platform::RecordRef<ProbeRecord> record;
    platform::Event onFire;

    void Reflect(platform::FieldVisitor& v) override {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("damage", damage);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("spread", spread);
        v.Field("falloff", falloff);
        v.Field("mood", mood);
        v.Field("steps", steps);
        v.Field("legs", legs);
        v.Field("other", other);
        v.Field("target", target);
        v.Field("spawn", spawn);
        v.Field("icon", icon);
        v.Field("record", record);
        v.Field("onFire", onFire);
    }
};

}  // namespace gyre::testing

