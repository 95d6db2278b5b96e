/*
 * Copies scene objects with ObjectCopy::Of and compares the result with the original: tree,
 * transforms, flags, component fields and references. CopyProbe holds fields of many kinds, names
 * them in Reflect and is registered as a component type. A reference to something within the
 * copied tree must point at its counterpart in the copy, and one to something outside must keep
 * its target. The second test copies two originals in turn, to show that no mapping is carried
 * over.
 */
#include "effects/ObjectCopy.h"

#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "TestWorld.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/NamedRef.h"
#include "platform/math/Rotation.h"
#include "platform/scene/World.h"

namespace gyre::testing {
enum class ProbeMood { Calm, Angry };
}  // namespace gyre::testing

// A specialization of platform's template has to stand outside gyre::testing, and before the
// probe's Reflect first uses it.
template <>
struct platform::EnumNames<gyre::testing::ProbeMood> {
    static constexpr std::array<EnumEntry, 2> entries{{{"Calm", 0}, {"Angry", 1}}};
};

namespace gyre::testing {
namespace {

// Every kind of field a copy must carry, and references in and out of the copied tree.
struct Shape {
    float weight = 0;
    platform::Vec3 size{0, 0, 0};
    void Reflect(platform::FieldVisitor& v) {
        v.Field("weight", weight);
        v.Field("size", size);
    }
};

class CopyProbe : public platform::Component {
public:
    using Mood = ProbeMood;
    int count = 0;
    std::string label;
    platform::Color tint;
    platform::Curve curve;
    Mood mood = Mood::Calm;
    std::vector<Shape> shapes;
    platform::Ref<platform::SceneObject> inside;
    platform::Ref<CopyProbe> outside;
    platform::TemplateRef spawn;
    // Not named in Reflect. Create sets it from count, so a 7 in the copy shows that count was
    // filled in before its Create ran.
    int created = 0;

    void Reflect(platform::FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("label", label);
        v.Field("tint", tint);
        v.Field("curve", curve);
        v.Field("mood", mood);
        v.Field("shapes", shapes);
        v.Field("inside", inside);
        v.Field("outside", outside);
        v.Field("spawn", spawn);
    }

protected:
    void Create() override { created = count; }  // fields are in place by creation
};

// Registers the type during static initialization, before a test asks for a copy.
const auto registered = platform::ComponentType<CopyProbe>("CopyProbe");

using ObjectCopyTest = TestWorld;

TEST_F(ObjectCopyTest, CopiesTheTreeWithEveryFieldAndMapsReferencesInsideIt) {
    auto& figure = world.CreateObject("Figure");
    figure.transform().position({10, 0, 0});
    figure.transform().localScale({2, 2, 2});
    // Sits on the parent, outside the helmet that gets copied, so the reference to it must not be
    // remapped.
    auto& other = figure.Add<CopyProbe>();
    auto& helmet = world.CreateObject("Helmet", &figure.transform());
    helmet.transform().localPosition({0, 1, 0});
    helmet.transform().localRotation(platform::Euler(0, 90, 0));
    helmet.layer(5);
    auto& visor = world.CreateObject("Visor", &helmet.transform());
    visor.SetActive(false);
    auto& probe = helmet.Add<CopyProbe>();
    probe.count = 7;
    probe.label = "steel";
    probe.tint = {0.5f, 0.25f, 1, 0.75f};
    probe.curve = platform::Curve::Linear(0, 1, 1, 3);
    probe.mood = CopyProbe::Mood::Angry;
    probe.shapes = {{1.5f, {1, 2, 3}}, {2.5f, {4, 5, 6}}};
    probe.inside = platform::Ref<platform::SceneObject>(visor);
    probe.outside = platform::Ref<CopyProbe>(other);
    probe.spawn.name = "PF Spark";
    // A disabled probe must come out disabled, and its Create must run all the same.
    probe.enabled(false);

    platform::SceneObject& copy = ObjectCopy::Of(helmet);
    EXPECT_EQ(copy.name(), "Helmet");
    // The copy has no parent, so its own transform has to take in the figure's: a local offset of
    // 1 under a scale of 2 puts the helmet at (10, 2, 0) in the world.
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.layer(), 5);
    EXPECT_NEAR(glm::distance(copy.transform().position(), helmet.transform().position()), 0, 1e-5f);
    EXPECT_NEAR(platform::Angle(copy.transform().rotation(), helmet.transform().rotation()), 0, 0.01f);
    EXPECT_NEAR(copy.transform().lossyScale().x, 2, 1e-5f);

    auto* copied = copy.Get<CopyProbe>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &probe);
    EXPECT_EQ(copied->count, 7);
    EXPECT_EQ(copied->label, "steel");
    EXPECT_EQ(copied->tint, probe.tint);
    EXPECT_EQ(copied->curve, probe.curve);
    EXPECT_EQ(copied->mood, CopyProbe::Mood::Angry);
    ASSERT_EQ(copied->shapes.size(), 2u);
    EXPECT_FLOAT_EQ(copied->shapes[1].weight, 2.5f);
    EXPECT_EQ(copied->shapes[1].size, platform::Vec3(4, 5, 6));
    EXPECT_EQ(copied->spawn.name, "PF Spark");
    EXPECT_FALSE(copied->enabled());
    EXPECT_EQ(copied->created, 7);

    platform::SceneObject* copiedVisor = copy.Find("Visor");
    ASSERT_NE(copiedVisor, nullptr);
    EXPECT_NE(copiedVisor, &visor);
    EXPECT_FALSE(copiedVisor->activeSelf());
    EXPECT_EQ(copied->inside.get(), copiedVisor);  // inside the copy: its own
    EXPECT_EQ(copied->outside.get(), &other);      // outside: the same

    // The figure takes the original helmet and the other probe with it. The copy must live on,
    // with its outside reference now empty.
    world.Destroy(figure);
    Frames(1);
    EXPECT_EQ(copied->outside.get(), nullptr);
    EXPECT_EQ(copy.Get<CopyProbe>(), copied);  // the copy is the scene's, not the figure's
}


// Figures throw off parts one after another: each copy's references land in that copy, whatever was
// copied before it.
TEST_F(ObjectCopyTest, CopiesInTurnEachMapReferencesIntoTheirOwnTree) {
    auto& helmet = world.CreateObject("Helmet");
    auto& visor = world.CreateObject("Visor", &helmet.transform());
    helmet.Add<CopyProbe>().inside = platform::Ref<platform::SceneObject>(visor);
    auto& rifle = world.CreateObject("Rifle");
    auto& muzzle = world.CreateObject("Muzzle", &rifle.transform());
    auto& sight = world.CreateObject("Sight", &rifle.transform());
    rifle.Add<CopyProbe>().inside = platform::Ref<platform::SceneObject>(sight);
    // Refers upwards to the root of the tree, which must be mapped just as a child is.
    muzzle.Add<CopyProbe>().inside = platform::Ref<platform::SceneObject>(rifle);

    struct Case {
        platform::SceneObject* original;
        const char* inside;  // the object, in the copy, the copy's probe refers to
    };
    // Each original comes up twice with the other in between, so an entry left from an earlier
    // copy would show as a reference into the wrong tree.
    const Case cases[] = {{&helmet, "Visor"}, {&rifle, "Sight"}, {&helmet, "Visor"}, {&rifle, "Sight"}};
    std::vector<platform::SceneObject*> made;
    for (const Case& c : cases) {
        platform::SceneObject& copy = ObjectCopy::Of(*c.original);
        made.push_back(&copy);
        SCOPED_TRACE(c.inside);
        ASSERT_NE(copy.Get<CopyProbe>(), nullptr);
        EXPECT_EQ(copy.Get<CopyProbe>()->inside.get(), copy.Find(c.inside));
        // Only the rifle has a muzzle, so this part is passed over for the helmet's copies.
        if (platform::SceneObject* copiedMuzzle = copy.Find("Muzzle")) {
            EXPECT_EQ(copiedMuzzle->Get<CopyProbe>()->inside.get(), &copy);  // up to the copy's own root
        }
    }
    // Two copies of one original share no objects.
    EXPECT_NE(made[0]->Find("Visor"), made[2]->Find("Visor"));
    EXPECT_NE(made[1], made[3]);
}

}  // namespace
}  // namespace gyre::testing
