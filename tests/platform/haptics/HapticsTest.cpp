/*
 * Checks the two traces that playing a haptic leaves: an entry in the recorded list and a line in
 * the log. Recorded entries stay until ClearRecorded(), so the tests that read them clear first
 * and open a LogCapture before playing. The mapping between names and types is checked on its own,
 * without playback.
 */
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(HapticsTest, EachFeedbackIsRecordedInOrderAndLoggedByName) {
    Haptics::ClearRecorded();
    LogCapture log;
    // LightImpact is played twice, so a record that merged repeats would fail: five plays must
    // give five entries and five log lines.
    const std::vector<HapticType> played = {HapticType::LightImpact, HapticType::Success, HapticType::LightImpact,
                                            HapticType::SoftImpact, HapticType::Failure};
    for (const HapticType type : played) Haptics::Play(type);
    EXPECT_EQ(Haptics::Recorded(), played);
    EXPECT_EQ(log.Count("haptic LightImpact"), 2);
    EXPECT_EQ(log.Count("haptic SoftImpact"), 1);
    EXPECT_EQ(log.Lines().size(), played.size());

    Haptics::ClearRecorded();
    EXPECT_TRUE(Haptics::Recorded().empty());
}

TEST(HapticsTest, NoneGivesNoFeedback) {
    Haptics::ClearRecorded();
    LogCapture log;
    Haptics::Play(HapticType::None);
    EXPECT_TRUE(Haptics::Recorded().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(HapticsTest, TypeNamesAsContentWritesThem) {
    const struct {
        const char* name;
        HapticType type;
    } cases[] = {
        {"None", HapticType::None},           {"Selection", HapticType::Selection},
        {"Warning", HapticType::Warning},     {"MediumImpact", HapticType::MediumImpact},
        {"HeavyImpact", HapticType::HeavyImpact}, {"RigidImpact", HapticType::RigidImpact},
        {"SoftImpact", HapticType::SoftImpact},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseHapticType(c.name), c.type) << c.name;
        EXPECT_EQ(HapticTypeName(c.type), c.name);
    }
    // Names must match whole and by case: "none" is refused although "None" parses.
    for (const char* bad : {"light", "Light", "", "none"}) EXPECT_FALSE(ParseHapticType(bad).has_value()) << bad;
}

}  // namespace
}  // namespace platform
