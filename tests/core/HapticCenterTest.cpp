/*
 * Checks that the haptic centre stays the same object when scene objects are destroyed, and that
 * it passes feedback on only while enabled. The asset root and the recorded feedback are static
 * state, so the fixture points the root at the source tree's content and empties the record before
 * each test, and the destructor puts the old root back.
 */
#include "core/HapticCenter.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/content/Assets.h"
#include "platform/haptics/Haptics.h"

namespace gyre::testing {
namespace {

class HapticCenterTest : public TestWorld {
protected:
    HapticCenterTest() : previous_(platform::Assets::Root()) {
        platform::Assets::Root(GYRE_SOURCE_DIR "/content");
        platform::Haptics::ClearRecorded();
    }
    ~HapticCenterTest() override { platform::Assets::Root(previous_); }

private:
    std::string previous_;
};

TEST_F(HapticCenterTest, MadeOnceFromItsTemplateAndKeptAcrossScenes) {
    HapticCenter* centre = HapticCenter::Instance();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->object().name(), "SYS Haptic Center");
    world.DestroySceneObjects();
    Frames(1);
    EXPECT_EQ(HapticCenter::Instance(), centre);
}

TEST_F(HapticCenterTest, SwitchedOffItGivesNoFeedback) {
    HapticCenter* centre = HapticCenter::Instance();
    ASSERT_NE(centre, nullptr);
    centre->Trigger(platform::HapticType::LightImpact);
    centre->enabled(false);
    centre->Trigger(platform::HapticType::HeavyImpact);
    centre->enabled(true);
    centre->Trigger(platform::HapticType::Success);
    // The heavy impact sent while disabled is dropped, not queued: enabling the centre again does
    // not bring it back.
    EXPECT_EQ(platform::Haptics::Recorded(),
              (std::vector<platform::HapticType>{platform::HapticType::LightImpact, platform::HapticType::Success}));
}

}  // namespace
}  // namespace gyre::testing
