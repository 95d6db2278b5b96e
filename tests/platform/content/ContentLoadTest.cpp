/*
 * Writes small JSON files into a content folder, loads them through Assets and checks what
 * arrives. The first tests follow records, templates, scenes with overrides and event bindings
 * from their text to live components in the test world. The later ones feed in broken files and
 * expect an error with no objects left over, comparing the full message in the table-driven cases.
 * A file has to be written before the load that names it, along with the files it refers to in
 * turn. Probe, ProbeRecord and Target are the types that the files fill in.
 */
#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "Probe.h"
#include "TestWorld.h"
#include "platform/content/Assets.h"
#include "platform/content/Layers.h"

namespace gyre::testing {
namespace {

using platform::Assets;
using platform::SceneObject;

// Pairs the test world with a folder of content files. As a member of the derived class, the
// folder is built after the world in the base and destroyed before it.
class ContentLoadTest : public TestWorld {
protected:
    ContentFolder content;

    // Returns null when the load fails, after recording the loader's message as a test failure. It
    // uses EXPECT because gtest's ASSERT macros return without a value and so can't stand in a
    // function that returns one. Callers therefore need their own ASSERT_NE before they use the
    // pointer.
    SceneObject* Instantiate(const std::string& name) {
        auto made = Assets::Instantiate(world, name);
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().Message());
        return made.ok() ? made.value() : nullptr;
    }
};

// Components keep plain pointers to the records they were given; rewriting a file (which clears
// the caches) must leave those readable while later lookups see the new file.
TEST_F(ContentLoadTest, RecordsHeldAcrossAClearedCacheStayReadable) {
    content.Write("data/Level One.json", R"({"type": "ProbeRecord", "level": 3, "title": "First"})");
    // The cast gives null for a record of another type, which the ASSERT stops before it is
    // dereferenced.
    const auto* held = dynamic_cast<const ProbeRecord*>(Assets::LoadRecord("Level One"));
    ASSERT_NE(held, nullptr);
    content.Write("data/Level One.json", R"({"type": "ProbeRecord", "level": 4, "title": "Second"})");
    // The second text is already written when the caches go, so the next lookup can't pick up
    // level 3 from the file again.
    Assets::ClearCache();
    EXPECT_EQ(held->level, 3);
    EXPECT_EQ(held->title, "First");
    const auto* fresh = dynamic_cast<const ProbeRecord*>(Assets::LoadRecord("Level One"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->level, 4);
}

TEST_F(ContentLoadTest, EveryFieldKindIsReadFromATemplate) {
    // The file holds three letters and no image, so this test depends on the sprite's name being
    // found and not on its pixels being decoded.
    content.Write("sprites/Icon Coin.png", "png");
    content.Write("data/Level One.json", R"({"type": "ProbeRecord", "level": 3, "title": "First"})");
    content.Write("templates/PF Spark.json", R"({"name": "Spark"})");
    // References come in several forms here: "Body/Head" is a path to an object, "Body:Target"
    // adds the component wanted on it, and a prefix such as "template:" or "record:" names the
    // kind of asset. The steps are out of order on purpose of the check below, which expects them
    // back as written, not sorted.
    content.Write("templates/PF Probe.json", R"({
      "name": "Probe Root", "layer": "Enemy", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
      "components": [{
        "type": "Probe", "flag": true, "count": 7, "damage": 2.5, "label": "敌人", "offset": [0, 1, 0],
        "tint": "#ff000080", "spread": [-1, 1], "falloff": [[0, 1], [1, 0]], "mood": "Alert",
        "steps": [3, 1, 2], "legs": [{"length": 1.5, "foot": "Foot"}, {"length": 2}],
        "other": "Body/Head", "target": "Body:Target", "spawn": "template:PF Spark",
        "icon": "sprite:Icon Coin", "record": "record:Level One"
      }],
      "children": [
        {"name": "Body", "components": [{"type": "Target", "total": 4}], "children": [{"name": "Head"}]},
        {"name": "Foot", "active": false}
      ]
    })");
    // Layer names are read from the source tree's content folder, not from the one this test
    // fills, and before the template that uses "Enemy" is instantiated.
    platform::Layers::Load(GYRE_SOURCE_DIR "/content");
    SceneObject* root = Instantiate("PF Probe");
    ASSERT_NE(root, nullptr);
    const Probe& p = *root->Get<Probe>();
    EXPECT_EQ(root->layer(), platform::Layers::NameToLayer("Enemy"));
    EXPECT_EQ(root->transform().position(), platform::Vec3(1, 2, 3));
    // A turn of 90 degrees about y carries forward from +z to +x. The tolerance absorbs rounding
    // in the rotation.
    EXPECT_NEAR(root->transform().forward().x, 1.0f, 1e-5f);
    // A single number for the scale applies to the three axes alike.
    EXPECT_EQ(root->transform().localScale(), platform::Vec3(2));
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, 7);
    EXPECT_FLOAT_EQ(p.damage, 2.5f);
    EXPECT_EQ(p.label, "敌人");
    // The last pair of hex digits is alpha: 80 is 128, so 128 / 255, or about 0.502.
    EXPECT_NEAR(p.tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(p.spread, (platform::Range{-1, 1}));
    // The curve's keys are (0, 1) and (1, 0), so halfway between them it must read 0.5.
    EXPECT_FLOAT_EQ(p.falloff.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(p.mood, Mood::Alert);
    EXPECT_EQ(p.steps, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(p.legs.size(), 2u);
    // The path in a list element starts from the object that holds the component, just as it does
    // for a field directly on the component.
    EXPECT_EQ(p.legs[0].foot.get(), root->Find("Foot"));
    // The second leg names no foot, which is allowed: the reference stays empty and tests as
    // false.
    EXPECT_FALSE(p.legs[1].foot);
    EXPECT_EQ(p.other.get(), root->Find("Body/Head"));
    ASSERT_TRUE(p.target);
    EXPECT_EQ(p.target->total, 4);
    EXPECT_EQ(p.spawn.name, "PF Spark");
    EXPECT_EQ(p.icon.name, "Icon Coin");
    ASSERT_TRUE(p.record);
    EXPECT_EQ(p.record->level, 3);
    // Find still reaches an inactive child, and the leg's reference to it was resolved as well.
    EXPECT_FALSE(root->Find("Foot")->activeSelf());
}

TEST_F(ContentLoadTest, InstancesCopyTheTemplateWithTheirOverrides) {
    content.Write("templates/PF Enemy.json", R"({
      "name": "Enemy", "components": [{"type": "Probe", "damage": 1, "count": 1}],
      "children": [{"name": "Gun", "components": [{"type": "Target", "total": 5}]}]
    })");
    // Name and position beside "template" replace those of the template's root. Keys under "set"
    // read as an optional child path and colon, then component and field: "Probe.damage" is on the
    // root, "Gun:Target.total" on the child Gun. Children listed here are added to the template's
    // own, so Enemy 2 has both Gun and Extra.
    content.Write("scenes/SC Field.json", R"({"name": "SC Field", "children": [
      {"name": "Area", "children": [
        {"template": "PF Enemy", "name": "Enemy 1", "position": [4, 0, 0]},
        {"template": "PF Enemy", "name": "Enemy 2", "set": {"Probe.damage": 9, "Gun:Target.total": 6},
         "children": [{"name": "Extra"}]}
      ]}
    ]})");
    auto roots = Assets::BuildScene(world, "SC Field");
    ASSERT_TRUE(roots.ok()) << roots.error().Message();
    // The leading slash starts at the top of the world. The scene's own name is not part of the
    // path, as Area is found directly there.
    SceneObject* one = world.FindPath("/Area/Enemy 1");
    SceneObject* two = world.FindPath("/Area/Enemy 2");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->transform().localPosition(), platform::Vec3(4, 0, 0));
    EXPECT_FLOAT_EQ(one->Get<Probe>()->damage, 1);
    EXPECT_FLOAT_EQ(two->Get<Probe>()->damage, 9);
    EXPECT_EQ(two->Get<Probe>()->count, 1) << "fields not overridden keep the template's value";
    // Enemy 2 sets this field to 6 on its own Gun. A 6 here would mean that the override had
    // leaked into the shared template or into the other instance.
    EXPECT_EQ(one->Find("Gun")->Get<Target>()->total, 5);
    EXPECT_EQ(two->Find("Gun")->Get<Target>()->total, 6);
    EXPECT_NE(two->Find("Extra"), nullptr);
    EXPECT_NE(one->Find("Gun"), two->Find("Gun")) << "each instance is a deep copy";
}

TEST_F(ContentLoadTest, EventBindingsCallWithAndWithoutArgumentAndSkipTheDead) {
    // The three bindings cover a call without an argument, one with a number, and one on the
    // object itself, where the target names no component. SetActive comes last and switches off
    // the lamp after the other two calls have reached it.
    content.Write("templates/PF Trigger.json", R"({
      "name": "Trigger",
      "components": [{"type": "Probe", "onFire": [
        {"target": "Lamp:Target", "call": "Hit"},
        {"target": "Lamp:Target", "call": "Add", "arg": 3},
        {"target": "Lamp", "call": "SetActive", "arg": false}
      ]}],
      "children": [{"name": "Lamp", "components": [{"type": "Target"}]}]
    })");
    SceneObject* root = Instantiate("PF Trigger");
    ASSERT_NE(root, nullptr);
    Probe& probe = *root->Get<Probe>();
    Target& lamp = *root->Find("Lamp")->Get<Target>();
    int heard = 0;
    // A listener added in code shares the event with the bindings from the file, and its count
    // shows whether an Invoke got past them.
    probe.onFire.AddListener([&] { ++heard; });
    probe.onFire.Invoke();
    EXPECT_EQ(lamp.hits, 1);
    EXPECT_EQ(lamp.total, 3);
    EXPECT_FALSE(lamp.object().activeSelf());
    EXPECT_EQ(heard, 1);
    world.Destroy(lamp.object());
    // The frame lets the destruction finish before the event fires again. From here on the lamp
    // reference must not be used, so only the listener's count is read.
    Frames(1);
    probe.onFire.Invoke();
    EXPECT_EQ(heard, 2) << "a destroyed target is skipped, the rest still run";
}

// The valid child stands before the bad one, so a loader that builds as it reads would already
// have made objects when it meets the dangling "/Nowhere".
TEST_F(ContentLoadTest, ABadFileLeavesNoObjectsBehind) {
    content.Write("templates/PF Half.json", R"({"name": "Half", "children": [
      {"name": "Good", "components": [{"type": "Target"}]},
      {"name": "Bad", "components": [{"type": "Probe", "other": "/Nowhere"}]}
    ]})");
    EXPECT_FALSE(Assets::Instantiate(world, "PF Half").ok());
    // Counted before a frame runs, so leftovers can't be hidden by a later cleanup. The frame
    // after it shows that the world still runs following the failed load.
    EXPECT_EQ(world.ObjectCount(), 0u);
    Frames(1);
}

// One broken set of files and the error it must give. The files are pairs of path and text, kind
// and name say which asset to check, and the message is compared as a whole: file, path inside the
// JSON, then the reason.
struct BadCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    const char* kind;
    const char* name;
    const char* message;
};

// The base is already a gtest fixture, so only the parameter interface is mixed in. TestWithParam
// would bring in a second Test base class.
class BadContentTest : public ContentLoadTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadContentTest, IsRefusedWithFilePathAndReason) {
    const BadCase& c = GetParam();
    // The whole set is written before the check, because the asset under test may refer to the
    // other files in it.
    for (const auto& [file, text] : c.files) content.Write(file, text);
    const std::optional<platform::LoadError> error = Assets::Check(c.kind, c.name);
    // An empty result means that the broken content was accepted, and there is then no error to
    // read a message from. The case's description is printed because gtest names these tests by
    // number only.
    ASSERT_TRUE(error.has_value()) << c.what;
    EXPECT_EQ(error->Message(), c.message) << c.what;
}

// A Probe whose known and misspelt fields come after 64 keys of the loader's own.
std::string ProbeAfterManyKeys() {
    std::string keys;
    // Adds "$pad0": 0 up to "$pad63": 0, each with a trailing comma, which stays valid JSON
    // because "damage" follows. The "$" keys must pass without complaint, so that the one error
    // reported is the misspelt field behind them.
    for (int i = 0; i < 64; ++i) keys += R"("$pad)" + std::to_string(i) + R"(": 0, )";
    return R"({"name": "A", "components": [{"type": "Probe", )" + keys + R"("damage": 1, "dammage": 2}]})";
}

// The expected place is where the wrong text is written, not the asset asked for: checking PF Ping
// reports PF Pong.json, which closes the loop, and a bad override is reported under the scene's
// "set" key. An unknown field in a list element is reported at the element, as in /legs/1, while
// one of a component has its own name in the path. The invalid JSON case includes the parser's own
// wording, so it depends on that library's text; its input is 13 characters long, hence column 14.
const BadCase kBadCases[] = {
    {"unknown component type",
     {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "Nope"}]})"}},
     "template", "PF A", R"(templates/PF A.json: /components/0/type: unknown component type "Nope")"},
    {"unknown field",
     {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "Probe", "dammage": 1}]})"}},
     "template", "PF A", R"(templates/PF A.json: /components/0/dammage: unknown field "dammage" of Probe)"},
    {"wrong value type",
     {{"templates/PF A.json", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "damage": "ten"}]}]})"}},
     "template", "PF A", R"(templates/PF A.json: /children/0/components/0/damage: expected a number, got "ten")"},
    {"dangling reference",
     {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "Probe", "other": "/Missing"}]})"}},
     "template", "PF A", R"(templates/PF A.json: /components/0/other: dangling reference "/Missing": no such object)"},
    {"reference to a component that is not there",
     {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "Probe", "target": ".:Target"}]})"}},
     "template", "PF A", R"(templates/PF A.json: /components/0/target: dangling reference ".:Target": no Target on that object)"},
    {"missing template",
     {{"scenes/SC A.json", R"({"name": "SC A", "children": [{"template": "PF Nowhere"}]})"}},
     "scene", "SC A", R"(scenes/SC A.json: /children/0/template: missing template "PF Nowhere")"},
    {"missing template in a reference field",
     {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "Probe", "spawn": "template:PF Nowhere"}]})"}},
     "template", "PF A", R"(templates/PF A.json: /components/0/spawn: missing template "PF Nowhere")"},
    {"template that includes itself",
     {{"templates/PF Loop.json", R"({"name": "Loop", "children": [{"template": "PF Loop"}]})"}},
     "template", "PF Loop", R"(templates/PF Loop.json: /children/0/template: template "PF Loop" includes itself)"},
    {"templates that include each other",
     {{"templates/PF Ping.json", R"({"name": "Ping", "children": [{"template": "PF Pong"}]})"},
      {"templates/PF Pong.json", R"({"name": "Pong", "children": [{"template": "PF Ping"}]})"}},
     "template", "PF Ping", R"(templates/PF Pong.json: /children/0/template: template "PF Ping" includes itself)"},
    {"bad override value is reported where the override is written",
     {{"templates/PF E.json", R"({"name": "E", "components": [{"type": "Probe"}]})"},
      {"scenes/SC A.json", R"({"name": "SC A", "children": [{"template": "PF E", "set": {"Probe.damage": "ten"}}]})"}},
     "scene", "SC A", R"(scenes/SC A.json: /children/0/set/Probe.damage: expected a number, got "ten")"},
    {"override of an unknown field",
     {{"templates/PF E.json", R"({"name": "E", "components": [{"type": "Probe"}]})"},
      {"scenes/SC A.json", R"({"name": "SC A", "children": [{"template": "PF E", "set": {"Probe.speed": 1}}]})"}},
     "scene", "SC A", R"(scenes/SC A.json: /children/0/set/Probe.speed: unknown field "speed" of Probe)"},
    {"wrong value type in a scene",
     {{"scenes/SC A.json", R"({"name": "SC A", "children": [{"name": "B"}, {"name": "C", "components": [{"type": "Probe", "damage": "ten"}]}]})"}},
     "scene", "SC A", R"(scenes/SC A.json: /children/1/components/0/damage: expected a number, got "ten")"},
    {"unknown field of a struct in a list",
     {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "Probe", "legs": [{"length": 1}, {"size": 2}]}]})"}},
     "template", "PF A", R"(templates/PF A.json: /components/0/legs/1: unknown field "size")"},
    {"dangling reference in a struct in a list",
     {{"templates/PF A.json", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "legs": [{}, {"foot": "/Missing"}]}]}]})"}},
     "template", "PF A", R"(templates/PF A.json: /children/0/components/0/legs/1/foot: dangling reference "/Missing": no such object)"},
    {"bad value deep in an overridden list is reported where the override is written",
     {{"templates/PF E.json", R"({"name": "E", "components": [{"type": "Probe"}]})"},
      {"scenes/SC A.json", R"({"name": "SC A", "children": [{"template": "PF E", "set": {"Probe.legs": [{"length": 1}, {"length": "long"}]}}]})"}},
     "scene", "SC A", R"(scenes/SC A.json: /children/0/set/Probe.legs/1/length: expected a number, got "long")"},
    {"unknown field after many others",
     {{"templates/PF A.json", ProbeAfterManyKeys()}},
     "template", "PF A", R"(templates/PF A.json: /components/0/dammage: unknown field "dammage" of Probe)"},
    {"enumeration by an unknown name",
     {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "Probe", "mood": "Angry"}]})"}},
     "template", "PF A", R"(templates/PF A.json: /components/0/mood: expected one of Calm, Alert, Fleeing, got "Angry")"},
    {"binding to a method that does not exist",
     {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "Target"}, {"type": "Probe", "onFire": [{"target": ":Target", "call": "Explode"}]}]})"}},
     "template", "PF A", R"(templates/PF A.json: /components/1/onFire/0/call: ":Target" has no bindable method "Explode")"},
    {"binding with the wrong argument",
     {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "Target"}, {"type": "Probe", "onFire": [{"target": ":Target", "call": "Add", "arg": "two"}]}]})"}},
     "template", "PF A", R"(templates/PF A.json: /components/1/onFire/0/arg: Add takes an integer, got "two")"},
    {"invalid JSON",
     {{"templates/PF A.json", R"({"name": "A",)"}},
     "template", "PF A", "templates/PF A.json: /: invalid JSON: parse error at line 1, column 14: syntax error while parsing object key - unexpected end of input; expected string literal"},
    {"a bad record named by a field",
     {{"data/Not A Probe.json", R"({"type": "ProbeRecord", "levl": 2})"},
      {"templates/PF A.json", R"({"name": "A", "components": [{"type": "Probe", "record": "record:Not A Probe"}]})"}},
     "template", "PF A", R"(data/Not A Probe.json: /levl: unknown field "levl")"},
};

// Makes one test per entry, numbered from 0 in the order of the array, so inserting an entry in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, BadContentTest, ::testing::ValuesIn(kBadCases));

}  // namespace
}  // namespace gyre::testing
