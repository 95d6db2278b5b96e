/*
 * Gives an icon made from the shipped template one of the fixture's buff records, then checks that
 * it hands back the same record and shows the sprite named there.
 */
#include "widgets/UIBuffItem.h"

#include <gtest/gtest.h>

#include "StoreTest.h"
#include "progress/BuffData.h"

namespace gyre::testing {
namespace {

class UIBuffItemTest : public StoreTest {};

TEST_F(UIBuffItemTest, ShowsTheBuffsPicture) {
    auto* icon = Make("UI Buff Item").Get<UIBuffItem>();
    const auto* buff = dynamic_cast<const BuffData*>(platform::Assets::LoadRecord("Buff C"));
    ASSERT_NE(buff, nullptr);
    icon->buffData(buff);
    EXPECT_EQ(icon->buffData(), buff);
    EXPECT_EQ(icon->buffImage->sprite.name, "Icon Buff C");
}

}  // namespace
}  // namespace gyre::testing
