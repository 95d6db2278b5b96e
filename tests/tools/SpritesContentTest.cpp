// The pictures in content/sprites load as the game loads them, and every picture a record or a
// card colour asks for is there.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/Assets.h"
#include "platform/ui/Sprite.h"
#include "progress/BuffData.h"
#include "progress/CardItem.h"
#include "progress/WeaponData.h"

namespace gyre {
namespace {

// The asset root is shared by the whole process, so the fixture remembers the old one, points it
// at the source tree's content for one test and puts it back afterwards.
class SpritesContentTest : public ::testing::Test {
protected:
    SpritesContentTest() : previous_(platform::Assets::Root()) { platform::Assets::Root(GYRE_SOURCE_DIR "/content"); }
    ~SpritesContentTest() override {
        // Pictures cached from this root must not be handed to later tests that use another one.
        platform::ui::Sprites::ClearCache();
        platform::Assets::Root(previous_);
    }

    // Loaded through the game's sprite loader: a real picture with covered and clear pixels.
    static void ExpectPicture(const std::string& name) {
        const auto sprite = platform::ui::Sprites::Load(name);
        // A failed assertion returns from this helper alone, so the calling test goes on and
        // reports every missing picture in one run.
        ASSERT_TRUE(sprite) << name;
        EXPECT_GE(sprite->image.width, 64) << name;
        EXPECT_GE(sprite->image.height, 64) << name;
        int covered = 0, clear = 0;
        for (std::size_t i = 3; i < sprite->image.rgba.size(); i += 4) {
            // Each comparison adds 0 or 1. Soft edge pixels with alpha from 1 to 200 count for
            // neither side.
            covered += sprite->image.rgba[i] > 200;
            clear += sprite->image.rgba[i] == 0;
        }
        EXPECT_GT(covered, 0) << name;
        EXPECT_GT(clear, 0) << name << " has a clear ground";
    }

private:
    std::string previous_;
};

TEST_F(SpritesContentTest, EveryWeaponBuffAndCardColourHasItsPicture) {
    int weapons = 0, buffs = 0;
    // Records are sorted by their dynamic type. One that is neither a weapon nor a buff, or a null
    // pointer, fails both casts and is passed over.
    for (const std::string& name : platform::Assets::List("record")) {
        const platform::Record* record = platform::Assets::LoadRecord(name);
        if (const auto* w = dynamic_cast<const WeaponData*>(record)) {
            ++weapons;
            ExpectPicture(w->imageSprite);
        } else if (const auto* b = dynamic_cast<const BuffData*>(record)) {
            ++buffs;
            ExpectPicture(b->sprite);
        }
    }
    // Without these counts the test would pass when the listing is empty or no record has the
    // expected type.
    EXPECT_GT(weapons, 0);
    EXPECT_GT(buffs, 0);
    // The picture's name is "Card " and the enumerator's name, so a new card colour needs a
    // picture named to match.
    for (const auto& entry : platform::EnumNames<CardItem::CardColor>::entries) ExpectPicture("Card " + std::string(entry.name));
}

TEST_F(SpritesContentTest, TheScreensPicturesAreThere) {
    for (const char* name : {"Icon Coin", "Icon HP", "Icon Shield", "Icon Soldier", "Icon Vehicle", "Icon Time",
                             "Icon Pause", "Icon Video", "Icon Lock", "Icon Piece", "Icon Settings", "Icon Home",
                             "Icon Weapons", "Icon Gift", "Icon Check", "Icon Close", "Icon Arrow", "Icon Boss",
                             "Icon Mission", "UI Star", "UI Star Empty", "UI Hit Marker", "UI Click Circle",
                             "Map Area Desert", "Map Area Harbour", "Map Area Snow", "Marker Level",
                             "Marker Level Done", "Marker Level Current", "Marker Reward", "Marker Boss"})
        ExpectPicture(name);
}

TEST_F(SpritesContentTest, TheEmptyStarHasTheStarsSize) {
    const auto star = platform::ui::Sprites::Load("UI Star");
    const auto empty = platform::ui::Sprites::Load("UI Star Empty");
    // Both pointers are dereferenced below, so the test must stop here if either is missing.
    ASSERT_TRUE(star && empty);
    EXPECT_EQ(star->image.width, empty->image.width);
    EXPECT_EQ(star->image.height, empty->image.height);
    // Same outline: the two cover nearly the same pixels.
    int both = 0, either = 0;
    for (std::size_t i = 3; i < star->image.rgba.size(); i += 4) {
        const bool a = star->image.rgba[i] > 128, b = empty->image.rgba[i] > 128;
        both += a && b;
        either += a || b;
    }
    // Shared pixels must exceed 95 percent of those covered in either star: out of 1000, at least
    // 951. Two blank pictures fail too, as 0 is not greater than 0.
    EXPECT_GT(both, either * 0.95);
}

}  // namespace
}  // namespace gyre
