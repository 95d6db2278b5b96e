/*
 * Drives a slider through its value setter and through pointer input, on a track whose place on
 * the screen is known, so the expected values follow from plain arithmetic. The fixture builds the
 * track, the fill and a listener that counts changes; the tests then read back the fill's
 * rectangle, the value and that count.
 */
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace gyre::testing {
namespace {

using platform::InputEvent;
using platform::Vec2;
using namespace platform::ui;

// A 400-wide track in the middle of the screen (x 760..1160) with a stretched fill.
class SliderTest : public UiTestWorld {
protected:
    SliderTest() {
        Image& track = ImageAt("Slider", {0, 0}, {400, 40});
        slider = &track.object().Add<Slider>();
        fill = &ImageAt("Fill", {0, 0}, {0, 0}, &track.object());
        // The fill lies over the track, so it must take no hits for a press to land on the track,
        // which holds the slider.
        fill->raycastTarget = false;
        slider->fillRect = &fill->rectTransform();
        slider->onValueChanged.AddListener([this] { ++changes; });
        Frames(1);
    }
    Slider* slider = nullptr;
    Image* fill = nullptr;
    int changes = 0;
};

TEST_F(SliderTest, TheValueIsDrawnAsAFillOfTheTrack) {
    slider->Value(0.25f);
    canvas->ForceLayout();
    EXPECT_NEAR(fill->rectTransform().size().x, 100, 1e-3f);
    EXPECT_NEAR(fill->rectTransform().size().y, 40, 1e-3f);
    slider->direction = SliderDirection::RightToLeft;
    slider->Value(0.75f);
    canvas->ForceLayout();
    // Filling from the right, 0.75 covers 300 of the 400 pixels back from 1160, which leaves the
    // left edge at 860.
    EXPECT_NEAR(fill->rectTransform().LocalToScreen(fill->rectTransform().rect().min()).x, 860, 1e-2f);
    slider->Value(3);
    EXPECT_EQ(slider->Value(), 1.0f);
    // The values 0.25, 0.75 and 3 held to 1 count once each; turning the direction adds nothing.
    EXPECT_EQ(changes, 3);
    slider->Value(1);
    EXPECT_EQ(changes, 3) << "no change, no event";
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueUnderThePointer) {
    Frame(InputEvent::PointerMove({860, 540}), InputEvent::PointerDown({860, 540}));
    // (860 - 760) / 400 = 0.25.
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    Frame(InputEvent::PointerMove({1060, 545}));
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    Frame(InputEvent::PointerMove({1500, 700}));  // past the end, off the slider: still dragging
    EXPECT_EQ(slider->Value(), 1.0f);
    Frame(InputEvent::PointerUp());
    // A drag still held would bring the value to 0 here, at the track's left end.
    Frame(InputEvent::PointerMove({760, 540}));
    EXPECT_EQ(slider->Value(), 1.0f) << "moving without a press changes nothing";
    slider->interactable = false;
    Click({960, 540});
    EXPECT_EQ(slider->Value(), 1.0f);
}

TEST_F(SliderTest, WholeNumbersAndARangeOtherThanZeroToOne) {
    slider->minValue = 10;
    slider->maxValue = 20;
    slider->wholeNumbers = true;
    slider->Value(13.6f);
    EXPECT_EQ(slider->Value(), 14.0f);
    // 13.6 rounds to 14, and (14 - 10) / (20 - 10) = 0.4.
    EXPECT_NEAR(slider->normalizedValue(), 0.4f, 1e-5f);
}

}  // namespace
}  // namespace gyre::testing
