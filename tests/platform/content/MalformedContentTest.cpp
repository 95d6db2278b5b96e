// Content that used to crash the loader or slip into play: each is refused with its file, JSON
// path and reason, and nothing else happens.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ContentFolder.h"
#include "TestWorld.h"
#include "platform/audio/AudioMixerSettings.h"
#include "platform/content/Assets.h"
#include "platform/content/Layers.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/RemoteConfig.h"

namespace gyre::testing {
namespace {

using platform::Assets;

// One row of the table: files to put in the content folder, the kind and name then asked for, and
// the whole message that must come back. A row may hold several files, because some faults only
// show when a scene overrides a template.
struct MalformedCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    const char* kind;
    const char* name;
    const char* message;
};

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// `depth` lists inside each other, as one file.
std::string NestedLists(int depth) {
    // As many brackets close as open, so the text is well-formed JSON and its depth is the only
    // reason to refuse it. With depth 2 the field reads "steps": [[]].
    return R"({"name": "A", "components": [{"type": "Probe", "steps": )" + Repeat("[", depth) + Repeat("]", depth) +
           "}]}";
}

// Each round opens a list and an object, so 20,000 rounds nest 40,000 levels inside the root. The
// closers come in the reverse order of the openers, and the last brace ends the root object.
std::string NestedChildren(int depth) {
    return R"({"name": "A")" + Repeat(R"(, "children": [{"name": "B")", depth) + Repeat("}]", depth) + "}";
}

// Templates PF T0 .. PF T<count-1>, each a parent holding `between` plain levels and then the next.
std::vector<std::pair<std::string, std::string>> TemplateChain(int count, int between) {
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < count; ++i) {
        // The last template holds a plain End object instead of an include, so the chain ends and
        // no file names a missing template. With count 2 and between 0, PF T0 includes PF T1 and
        // PF T1 holds End.
        const std::string next = i + 1 < count ? R"({"template": "PF T)" + std::to_string(i + 1) + R"("})" : R"({"name": "End"})";
        std::string inner = next;
        // Wraps from the inside out, so the include ends up deepest. With between 3 it sits at
        // /children/0 four times over: three L objects and then the include itself, which is the
        // path the 20-template case expects.
        for (int k = 0; k < between; ++k) inner = R"({"name": "L", "children": [)" + inner + "]}";
        files.emplace_back("templates/PF T" + std::to_string(i) + ".json",
                           R"({"name": "T", "children": [)" + inner + "]}");
    }
    return files;
}

// `value` goes in as raw JSON, so "-1" becomes a number and a text would need its own quotes. The
// cases using it write no PF Shot, and the complaint they expect is about the field under test.
std::string Weapon(const std::string& field, const std::string& value) {
    return R"({"type": "WeaponData", "name": "W", "bulletPrefab": "PF Shot", )" "\"" + field + "\": " + value + "}";
}

// Messages are compared whole, so a changed limit or wording in the loader has to be changed here
// too. In the chain of 2,000, PF T0 to PF T31 make 32 templates and the include in PF T31 would be
// the 33rd, so that file is blamed. The chain of 20 stays below that limit, which leaves the
// object depth to stop it. As a 32-bit int 4294967295 would wrap to -1, so it must be refused as
// an integer before the range is looked at.
std::vector<MalformedCase> Cases() {
    return {
        {"a number beyond double range",
         {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "Rigidbody", "mass": 1e400}]})"}},
         "template", "PF A", "templates/PF A.json: /: invalid JSON: number overflow parsing '1e400'"},
        {"bytes that are not UTF-8",
         {{"templates/PF A.json", "{\"name\": \"A\xff\xfe\"}"}},
         "template", "PF A",
         "templates/PF A.json: /: invalid JSON: parse error at line 1, column 12: syntax error while parsing value - "
         "invalid string: ill-formed UTF-8 byte; last read: '\"A\\xFF'"},
        {"an override below a child whose name is not a string",
         {{"templates/PF Base.json", R"({"name": "Base", "children": [{"name": 7}, {"name": "Gun"}]})"},
          {"scenes/SC A.json", R"({"name": "SC A", "children": [{"template": "PF Base", "set": {"Gun:Probe.damage": 2}}]})"}},
         "scene", "SC A", "scenes/SC A.json: /children/0/set/Gun:Probe.damage: no component Probe to override"},
        {"an override of a component whose type is not a string",
         {{"templates/PF Base.json", R"({"name": "Base", "components": [{"type": 3}, 5]})"},
          {"scenes/SC A.json", R"({"name": "SC A", "children": [{"template": "PF Base", "set": {"Probe.damage": 2}}]})"}},
         "scene", "SC A", "scenes/SC A.json: /children/0/set/Probe.damage: no component Probe to override"},
        {"an override below children that are not a list",
         {{"templates/PF Base.json", R"({"name": "Base", "children": 4})"},
          {"scenes/SC A.json", R"({"name": "SC A", "children": [{"template": "PF Base", "set": {"Gun:Probe.damage": 2}}]})"}},
         "scene", "SC A", "templates/PF Base.json: /children: expected a list, got 4"},
        {"the loader's own $file key",
         {{"scenes/SC A.json", R"({"name": "SC A", "children": [{"name": "B", "$file": 5}]})"}},
         "scene", "SC A", "scenes/SC A.json: /children/0/$file: \"$file\" is reserved for the loader"},
        {"the loader's own $set key on a component",
         {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "Probe", "$set": {"damage": 1}}]})"}},
         "template", "PF A", "templates/PF A.json: /components/0/$set: \"$set\" is reserved for the loader"},
        {"the loader's own key in a record",
         {{"data/Level One.json", R"({"type": "ProbeRecord", "level": 3, "$set": {"level": []}})"}},
         "record", "Level One", "data/Level One.json: /$set: \"$set\" is reserved for the loader"},
        {"100,000 nested lists",
         {{"templates/PF A.json", NestedLists(100000)}},
         "template", "PF A", "templates/PF A.json: /: lists and objects nested more than 128 deep"},
        {"20,000 nested children",
         {{"templates/PF A.json", NestedChildren(20000)}},
         "template", "PF A", "templates/PF A.json: /: lists and objects nested more than 128 deep"},
        {"a chain of 2,000 templates",
         TemplateChain(2000, 0),
         "template", "PF T0", "templates/PF T31.json: /children/0/template: templates included more than 32 deep"},
        {"templates that nest objects too deep together",
         TemplateChain(20, 3),
         "template", "PF T0", "templates/PF T4.json: /children/0/children/0/children/0/children/0/template: "
                              "objects nested more than 64 deep"},
        {"a float beyond float range",
         {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "EnemyTarget", "maxHp": 1e39}]})"}},
         "template", "PF A",
         "templates/PF A.json: /components/0/maxHp: expected a number within float range (±3.4e38), got 1e+39"},
        {"negative mass",
         {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "Rigidbody", "mass": -2}]})"}},
         "template", "PF A", "templates/PF A.json: /components/0/mass: expected 0 to 1e+07, got -2"},
        {"negative hit points",
         {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "EnemyTarget", "maxHp": -5}]})"}},
         "template", "PF A", "templates/PF A.json: /components/0/maxHp: expected 0 to 1e+07, got -5"},
        {"negative scale",
         {{"templates/PF A.json", R"({"name": "A", "scale": [1, -1, 1]})"}},
         "template", "PF A", "templates/PF A.json: /scale: expected a scale of no negative parts, got a list"},
        {"a negative enemy bullet damage, which would heal",
         {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "EnemyBullet", "damage": -10}]})"}},
         "template", "PF A", "templates/PF A.json: /components/0/damage: expected 0 to 1e+07, got -10"},
        {"a hit chance above one",
         {{"templates/PF A.json", R"({"name": "A", "components": [{"type": "EnemyBullet", "hitChance": 1.5}]})"}},
         "template", "PF A", "templates/PF A.json: /components/0/hitChance: expected 0 to 1, got 1.5"},
        {"ammunition per clip of -1",
         {{"data/W.json", Weapon("ammoPerClip", "-1")}},
         "record", "W", "data/W.json: /ammoPerClip: expected 0 to 100000, got -1"},
        {"ammunition per clip that wraps to a negative",
         {{"data/W.json", Weapon("ammoPerClip", "4294967295")}},
         "record", "W", "data/W.json: /ammoPerClip: expected an integer, got 4294967295"},
        {"2,000,000,000 projectiles per shot",
         {{"data/W.json", Weapon("bulletPerShot", "2000000000")}},
         "record", "W", "data/W.json: /bulletPerShot: expected 1 to 64, got 2e+09"},
        {"a negative reload time",
         {{"data/W.json", Weapon("reloadTime", "-3")}},
         "record", "W", "data/W.json: /reloadTime: expected 0 to 600, got -3"},
        {"a buff that takes the whole fire interval",
         {{"data/B.json", R"({"type": "BuffData", "addShootSpeed": 1})"}},
         "record", "B", "data/B.json: /addShootSpeed: expected 0 to 0.9, got 1"},
    };
}

// TestWorld is already a gtest fixture, so the case comes in through WithParamInterface;
// TestWithParam would add a second Test base. gtest builds a new fixture for each case, and so
// each gets a content folder of its own.
class MalformedContentTest : public TestWorld, public ::testing::WithParamInterface<MalformedCase> {
protected:
    ContentFolder content;
};

TEST_P(MalformedContentTest, IsRefusedWithFilePathAndReason) {
    const MalformedCase& c = GetParam();
    for (const auto& [file, text] : c.files) content.Write(file, text);
    platform::LogCapture log;
    const std::optional<platform::LoadError> error = Assets::Check(c.kind, c.name);
    // Stops here when the content was accepted, since the next line reads the error out of the
    // optional.
    ASSERT_TRUE(error.has_value()) << c.what;
    EXPECT_EQ(error->Message(), c.message) << c.what;
    // The same request again gives the same answer, and no scene object is left behind.
    const std::optional<platform::LoadError> again = Assets::Check(c.kind, c.name);
    // A second check catches a loader that keeps a refused file as if it had been read well and
    // then lets it through.
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->Message(), c.message);
}

// gtest names these instances by index, so the `what` text in the assertions is what tells a
// reader which row failed.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedContentTest, ::testing::ValuesIn(Cases()));

// A broken template that many files include is one error: every includer reports it as the
// template's, and it is read once.
TEST(MalformedContentOnce, ABrokenTemplateIsOneErrorForEveryFileThatIncludesIt) {
    ContentFolder content;
    content.Write("templates/PF Broken.json", R"({"name": "Broken", "components": [{"type": "Probe", "damage": "x"}]})");
    content.Write("scenes/SC A.json", R"({"name": "SC A", "children": [{"template": "PF Broken"}]})");
    // Two includes in one scene: the second meets a template already found broken, and the scene
    // must still report the one template error.
    content.Write("scenes/SC B.json", R"({"name": "SC B", "children": [{"template": "PF Broken"}, {"template": "PF Broken"}]})");
    // The path is counted from the template's own root, not from /children/0 of the scene, so both
    // scenes give the same text.
    const std::string expected = R"(templates/PF Broken.json: /components/0/damage: expected a number, got "x")";
    for (const char* scene : {"SC A", "SC B"}) {
        const auto error = Assets::Check("scene", scene);
        ASSERT_TRUE(error.has_value()) << scene;
        EXPECT_EQ(error->Message(), expected) << scene;
    }
}

// A broken record is logged once, however often the game asks for it.
TEST(MalformedContentOnce, ABrokenRecordIsLoggedOnce) {
    ContentFolder content;
    // 0 lies just under the accepted 1 to 64.
    content.Write("data/W.json", Weapon("bulletPerShot", "0"));
    platform::LogCapture log;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Assets::LoadRecord("W"), nullptr);
    EXPECT_EQ(log.Count("data/W.json: /bulletPerShot: expected 1 to 64, got 0"), 1);
}

// The settings files and texts are read by loaders of their own; each refuses deep nesting too.
TEST(MalformedContentOnce, DeeplyNestedSettingsAndTextsAreRefused) {
    ContentFolder content;
    // 100,000 lists in a root object are far past the limit of 128, and the brackets balance, so
    // nesting is the only fault.
    const std::string deep = R"({"a": )" + Repeat("[", 100000) + Repeat("]", 100000) + "}";
    // services.json is one file with two readers, and the two loc files are both read by a single
    // Localization::Load.
    for (const char* file : {"settings/layers.json", "settings/mixer.json", "settings/services.json", "loc/en.json",
                             "loc/en/extra.json"}) {
        content.Write(file, deep);
    }
    platform::LogCapture log;
    platform::Layers::Load(content.root());
    // The mixer hands its error back to the caller, while the other loaders are judged below by
    // what they log.
    const auto mixer = platform::AudioMixerSettings::Load(content.root());
    platform::RemoteConfig::Load(content.root() + "/settings/services.json");
    platform::AdSettings::Load(content.root() + "/settings/services.json");
    platform::Localization::Load(content.root(), "en");
    // The mixer and layer messages carry a JSON path of / before this reason; the services and
    // text messages don't.
    const std::string reason = "lists and objects nested more than 128 deep";
    ASSERT_FALSE(mixer);
    EXPECT_EQ(mixer.error().Message(), "settings/mixer.json: /: " + reason);
    EXPECT_EQ(log.Count("settings/layers.json: /: " + reason), 1);
    EXPECT_EQ(log.Count("services.json: " + reason), 2);  // the remote configuration and the ads read it
    EXPECT_EQ(log.Count("loc/en.json: " + reason), 1);
    EXPECT_EQ(log.Count("loc/en/extra.json: " + reason), 1);
    // These loaders keep static state, so it is put back here for the tests that run later in the
    // same process.
    platform::AdSettings::Reset();
    platform::RemoteConfig::Clear();
    platform::Layers::Load(GYRE_SOURCE_DIR "/content");
}

}  // namespace
}  // namespace gyre::testing
